#pragma once
// The address books whose CSV exports the importer knows by their column
// names (column_map.cpp), as the import's summary names them. A fixture of
// each is read as it (tests/tools/addresses/known_exporters_test.cpp), and
// the help, the README and the man page name each (tests/docs/lists_test.cpp).
#include <array>
#include <string_view>

namespace tvx::addresses {

inline constexpr std::array<std::string_view, 4> kKnownExporters = {"Google Contacts", "Outlook",
                                                                    "Thunderbird", "Apple Contacts"};

}  // namespace tvx::addresses
