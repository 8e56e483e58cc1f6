#pragma once

#include <string>
#include <sys/types.h>

namespace gui_clap_test
{
// An X server of the test process's own (Xvfb on a free display number),
// named by DISPLAY from its start to the end of the process, so that the
// pointer the tests move and the pictures they read back belong to nobody
// else: tests that run at the same time on a shared display cannot click into
// the windows or cover them. It lives as long as the process because the
// framework of the test process, once connected, keeps its connection.
class PrivateXServer
{
public:
    // Started on first use.
    static PrivateXServer& get();

    bool isRunning() const noexcept                 { return pid > 0; }
    const std::string& failure() const noexcept     { return error; }

    PrivateXServer (const PrivateXServer&) = delete;
    PrivateXServer& operator= (const PrivateXServer&) = delete;

private:
    PrivateXServer();
    ~PrivateXServer();

    pid_t pid = -1;
    std::string error;
};
}
