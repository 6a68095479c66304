#pragma once
// Choosing a border by its name in a feature that offers the two border
// lists as menu items "B. Standard Borders" and "C. Extra Borders/24-pin":
// the item's key and how far down the list the name stands, from the
// program's own list, so that a border added to a list leaves the tests'
// choices as they were.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "borders/border_menu.h"

namespace tvx::testing {

struct BorderChoice {
  int menuKey;  // the feature's menu item that opens the list
  int downs;    // the bar moved down this many items
};

inline BorderChoice borderChoice(std::string_view name, BorderList list = BorderList::kStandard) {
  const std::vector<std::string> names = borderListNames(list);
  const int key = list == BorderList::kStandard ? 'b' : 'c';
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return {key, static_cast<int>(i)};
  ADD_FAILURE() << "no border \"" << name << "\" in the list";
  return {key, 0};
}

}  // namespace tvx::testing
