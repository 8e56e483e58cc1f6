/*
 * Defines the editor's Tab order. panelOrder lists the control indices in visiting order. The
 * traverser maps each index to a component through a callback, skips indices without one, appends
 * the options button and steps round with wrap-around. Each step rebuilds the list, so controls
 * created or dropped later are still seen.
 */
#include "ControlFocusOrder.h"

#include <algorithm>
#include <vector>

namespace ControlFocusOrder
{
std::array<ControlLayout::Index, ControlLayout::numControls> panelOrder()
{
    using namespace ControlLayout;

    // Differs from the Index order: max freq comes before min freq because it sits higher on the
    // panel (y 137 against 232). Every index appears exactly once.
    return { stereoWidth, feedback, poles, maxFreq, minFreq, lfoSync, lfoSpeed, lfoAmount, lfoShape,
             phase, manual, depth, mixAmount, gain };
}

namespace
{
    class PanelOrderTraverser : public juce::ComponentTraverser
    {
    public:
        PanelOrderTraverser (std::function<juce::Component* (ControlLayout::Index)> c, juce::Component* options)
            : controlAt (std::move (c)), optionsButton (options) {}

        // Naming no default keeps the editor from taking the focus on its own.
        juce::Component* getDefaultComponent (juce::Component*) override  { return nullptr; }

        juce::Component* getNextComponent (juce::Component* current) override       { return step (current, 1); }
        juce::Component* getPreviousComponent (juce::Component* current) override   { return step (current, -1); }

        std::vector<juce::Component*> getAllComponents (juce::Component*) override
        {
            std::vector<juce::Component*> all;

            for (auto index : panelOrder())
                if (auto* c = controlAt (index))
                    all.push_back (c);

            if (optionsButton != nullptr)
                all.push_back (optionsButton);

            return all;
        }

    private:
        juce::Component* step (juce::Component* current, int direction)
        {
            const auto all = getAllComponents (nullptr);

            if (all.empty())
                return nullptr;

            const auto found = std::find (all.begin(), all.end(), current);
            const auto size = (int) all.size();
            // A current component outside the list, such as the editor itself, starts forward
            // moves at -1 and backward moves at 0, so Tab lands on the first stop and Shift-Tab on
            // the last.
            const auto at = found == all.end() ? (direction > 0 ? -1 : 0) : (int) (found - all.begin());
            // The double modulo wraps negative positions, since C++ % keeps the sign of its left
            // side: with 15 stops, 0 - 1 gives (-1 % 15 + 15) % 15 = 14, the last stop.
            return all[(size_t) (((at + direction) % size + size) % size)];
        }

        std::function<juce::Component* (ControlLayout::Index)> controlAt;
        juce::Component* optionsButton;
    };
}

std::unique_ptr<juce::ComponentTraverser> makeTraverser (std::function<juce::Component* (ControlLayout::Index)> controlAt,
                                                         juce::Component* optionsButton)
{
    return std::make_unique<PanelOrderTraverser> (std::move (controlAt), optionsButton);
}
}
