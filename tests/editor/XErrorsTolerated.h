#pragma once

namespace editor_test
{
    // Outside a stand-alone application the framework leaves X errors to the
    // host, and Xlib's own handler ends the process. The framework's windows
    // ask for window-manager properties that a bare X server lacks; a host
    // carries on, and so do the tests that open windows, while one of these lives.
    class XErrorsTolerated
    {
    public:
        XErrorsTolerated();
        ~XErrorsTolerated();

        XErrorsTolerated (const XErrorsTolerated&) = delete;
        XErrorsTolerated& operator= (const XErrorsTolerated&) = delete;

    private:
        void* previous = nullptr;
    };
}
