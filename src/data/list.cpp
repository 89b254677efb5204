/*
 * Keeps text values under text keys in the order in which the keys were first set, and searches
 * them from the front.
 */
#include "data/list.h"

#include "data/text.h"

namespace velto {

bool CList::Set(std::string_view key, std::string_view value)
{
    if (items_.size() == CAPACITY)
        return false;
    if (const auto item = std::ranges::find(items_, key, &tagLIST_ITEM::key); item != items_.end())
        item->value = value;
    else
        items_.push_back({std::string(key), std::string(value)});
    return true;
}

std::optional<std::string_view> CList::Find(std::string_view key, bool exact) const
{
    for (const tagLIST_ITEM& item : items_) {
        // Set tells keys apart by case, so without `exact` the earliest of several matches wins.
        if (exact ? item.key == key : EqualsNoCase(item.key, key))
            return item.value;
    }
    return std::nullopt;
}

} // namespace velto
