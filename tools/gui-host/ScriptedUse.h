#pragma once

namespace solvane::host
{
class ClapGuiHost;

// A few seconds of the editor in use, as a user would, with the server's own
// pointer and keyboard: hovering and dragging knobs, the wheel, a click on the
// sync switch, Tab and the arrow keys, a typed value, the options menu opened
// and closed, a rest on the sync switch for its tooltip; then the pointer
// leaves the window. Places are the panel's, scaled to the window's width.
void runScriptedUse (ClapGuiHost& host);
}
