/*
 * Gives the main menu's fixed positions, sizes and colours as one compile-time table, which
 * mainMenu copies into the menu it builds.
 */
#pragma once
// Where the main menu's pieces stand on the main screen.
#include "kit/windows/feature_menu.h"

namespace tvx::main_menu_texts {

// The places depend on each other. The description window covers rows 20 to 22, so the message
// line on row 21 falls between its frame lines, and columns 7 to 72 lie inside its 4 to 75. The
// message width of 66 equals the longest description in the menu table, row F's. The heading
// shares row 3 with the top of the menu window and, being 13 characters, fills columns 33 to 45 of
// its 26 to 53.
inline constexpr MenuLayout kMenuLayout = {
    .messageLine = MessageLinePlace{.row = 21,
                                    .column = 7,
                                    .width = 66,
                                    .colour = attribute(Colour::kLightCyan, Colour::kBlue)},
    .descriptionWindow = WindowPlace{.number = 4,
                                     .row = 20,
                                     .column = 4,
                                     .width = 72,
                                     .height = 3,
                                     .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                     .frameStyle = Frame::kSingle + Frame::kShadowed},
    .menuWindow = MenuWindowPlace{.number = 3,
                                  .row = 3,
                                  .column = 26,
                                  .width = 28,
                                  .colour = attribute(Colour::kWhite, Colour::kRed),
                                  .frameStyle = Frame::kSingle + Frame::kShadowed},
    .title = "",
    .heading = PlacedText{.text = "[ MAIN MENU ]",
                          .row = 3,
                          .column = 33,
                          .foreground = Colour::kYellow,
                          .background = Colour::kRed},
    .hotColour = attribute(Colour::kYellow, Colour::kRed),
};

}  // namespace tvx::main_menu_texts
