#pragma once
// The regions a post writes as a code of two or three letters: the states,
// district and territories of the United States, the provinces and
// territories of Canada, the states and territories of Australia.
#include <string>
#include <string_view>

namespace tvx::addresses {

// The post's code for `region` (a name, in any case, or already the code) in
// the country of ISO code `country`; empty when the country writes no codes
// or the region is none of its own.
std::string postRegionCode(std::string_view country, std::string_view region);

// Whether the country's post writes its regions as codes.
bool writesRegionCodes(std::string_view country);

}  // namespace tvx::addresses
