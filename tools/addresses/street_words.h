#pragma once
// The short forms a country's post knows for the words of a street line
// ("Street" St, "Hauptstraße" Hauptstr., "Avenida" Av., "Piazza" P.zza),
// used when a street line is longer than a line of an entry.
#include <string>
#include <string_view>

namespace tvx::addresses {

// `street` with every word that has a short form in the country of ISO code
// `country` (English forms where the country has no table of its own)
// written short. Numbers and words without a short form stay as they are.
std::string abbreviatedStreet(std::string_view street, std::string_view country);

}  // namespace tvx::addresses
