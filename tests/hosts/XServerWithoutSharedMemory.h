#pragma once

#include "HostPrograms.h"

#include <memory>
#include <string>

namespace host_test
{
// An X server of a test's own (Xvfb) without the shared-memory extension, as
// a program meets it over the network or in many containers: its windows are
// then drawn without the completion events that shared-memory drawing sends
// back, so nothing but its own requests and the user's input reaches it from
// the server. Stopped with the object.
class XServerWithoutSharedMemory
{
public:
    XServerWithoutSharedMemory();

    // ":N", or empty with the reason in failure() when the server did not start.
    const std::string& displayName() const noexcept   { return name; }
    const std::string& failure() const noexcept       { return error; }

private:
    std::unique_ptr<BackgroundProgram> server;
    std::string name;
    std::string error;
};
}
