#include "ControlFocusOrder.h"

#include <algorithm>
#include <vector>

namespace ControlFocusOrder
{
std::array<ControlLayout::Index, ControlLayout::numControls> panelOrder()
{
    std::array<ControlLayout::Index, ControlLayout::numControls> order {};

    for (int i = 0; i < ControlLayout::numControls; ++i)
        order[(size_t) i] = (ControlLayout::Index) i;

    const auto centreOf = [] (ControlLayout::Index i)
    {
        return ControlLayout::boundsOf (ControlLayout::controls[(size_t) i], 1.0f).getCentre();
    };

    std::stable_sort (order.begin(), order.end(), [&] (auto a, auto b)
    {
        const auto ca = centreOf (a), cb = centreOf (b);
        return ca.x != cb.x ? ca.x < cb.x : ca.y < cb.y;
    });

    return order;
}

namespace
{
    class PanelOrderTraverser : public juce::ComponentTraverser
    {
    public:
        explicit PanelOrderTraverser (std::function<juce::Component* (ControlLayout::Index)> c)
            : controlAt (std::move (c)) {}

        juce::Component* getDefaultComponent (juce::Component*) override  { return nullptr; }

        juce::Component* getNextComponent (juce::Component* current) override       { return step (current, 1); }
        juce::Component* getPreviousComponent (juce::Component* current) override   { return step (current, -1); }

        std::vector<juce::Component*> getAllComponents (juce::Component*) override
        {
            std::vector<juce::Component*> all;

            for (auto index : panelOrder())
                if (auto* c = controlAt (index))
                    all.push_back (c);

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
            const auto at = found == all.end() ? (direction > 0 ? -1 : 0) : (int) (found - all.begin());
            return all[(size_t) (((at + direction) % size + size) % size)];
        }

        std::function<juce::Component* (ControlLayout::Index)> controlAt;
    };
}

std::unique_ptr<juce::ComponentTraverser> makeTraverser (std::function<juce::Component* (ControlLayout::Index)> controlAt)
{
    return std::make_unique<PanelOrderTraverser> (std::move (controlAt));
}
}
