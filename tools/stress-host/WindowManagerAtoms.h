#pragma once

struct _XDisplay;

namespace solvane::stress
{
// The atoms a desktop's window manager creates, made on the X server of the
// run and kept for as long as this object holds its connection (the server
// forgets atoms when its last client goes). On a bare server the framework
// reads window properties under atom None, which fails with an X error that
// its own error handler would hide; with the atoms in place the run's X error
// count holds only real errors.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms();
    ~WindowManagerAtoms();

    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

private:
    _XDisplay* display = nullptr;
};
}
