#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Listens to the controls for the right button (or the platform's popup-menu
// click) and asks the host to show its menu for the control's parameter at
// the pointer. It only asks: the widgets themselves ignore every button but
// the left, so a right click never changes a value. With no host menu to ask
// for, nothing happens.
class HostParameterMenuOpener : public juce::MouseListener
{
public:
    using ShowMenu = std::function<void (const juce::String& parameterId, juce::Point<int> positionInWindow)>;

    // getShowMenu is asked at every click, so a host that offers its menu
    // after the editor opened is still heard.
    explicit HostParameterMenuOpener (std::function<ShowMenu()> getShowMenu);
    ~HostParameterMenuOpener() override;

    void watch (juce::Component& control, const juce::String& parameterId);

    void mouseDown (const juce::MouseEvent& e) override;

private:
    struct Watched
    {
        juce::Component::SafePointer<juce::Component> control;
        juce::String parameterId;
    };

    std::function<ShowMenu()> getShowMenu;
    std::vector<Watched> watched;
};
