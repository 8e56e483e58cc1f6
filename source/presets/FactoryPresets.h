#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The nine presets that come with the plug-in: one-line state documents applied
// through the processor's loadPresetXml exactly like a user's preset file, and
// the item ids the options menu gives them.
namespace FactoryPresets
{
    // The document behind the "Default" item at the top of the presets menu; it
    // is not part of the grouped tables below.
    extern const char* const defaultDocument;
    inline constexpr int defaultMenuId = 9;

    // Fills the editor's three parallel tables: the group names in menu order,
    // per group the preset names, and per group the documents.
    void fillTables (std::vector<juce::String>& categories,
                     std::vector<std::vector<juce::String>>& names,
                     std::vector<std::vector<juce::String>>& documents);

    // Grouped presets are numbered 1000 x (group + 1) + index; every id from
    // firstMenuId to lastMenuId belongs to that numbering.
    inline constexpr int firstMenuId = 1000;
    inline constexpr int lastMenuId = 999999;

    struct Position
    {
        int group = 0;
        int index = 0;
    };

    constexpr int menuIdFor (int group, int index)     { return 1000 * (group + 1) + index; }
    constexpr bool isGroupedMenuId (int menuId)        { return menuId >= firstMenuId && menuId <= lastMenuId; }

    constexpr Position positionOf (int menuId)
    {
        const int q = menuId - firstMenuId;
        return { q / 1000, q % 1000 };
    }

    // The document at a position of the documents table, or empty text (which
    // loadPresetXml ignores) for a position the table does not have.
    juce::String documentAt (const std::vector<std::vector<juce::String>>& documents, Position position);
}
