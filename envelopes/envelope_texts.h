/*
 * Fixes the geometry of the envelope screen: a framed panel, two frameless field areas inside it,
 * the spot for the border's name, and the menu to the left. Positions are absolute screen rows and
 * columns, so windows, fields and panel texts line up only because their numbers agree. Moving one
 * of them means moving the others by hand.
 */
#pragma once
// The envelopes feature's table of text rows (field rows),
// where its menu stands and the texts of its screens.
#include <array>
#include <string_view>

#include "borders/border_menu.h"
#include "kit/input/input_kit.h"
#include "kit/windows/feature_menu.h"

namespace tvx::envelope_texts {

extern const std::array<FieldRow, 8> kFieldRows;

extern const BorderMenuLayout kBorderMenuLayout;

// Spans rows 5 to 18 and columns 35 to 75, which must contain both field areas: rows 7 to 9,
// columns 49 to 72, and rows 13 to 17, columns 44 to 73.
inline constexpr WindowPlace kPanelWindow = {.number = 3,
                                             .row = 5,
                                             .column = 35,
                                             .width = 41,
                                             .height = 14,
                                             .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                             .frameStyle = Frame::kSingle + Frame::kShadowed};
// Frameless areas behind the return-address and the addressee fields.
inline constexpr WindowPlace kReturnFieldsWindow = {.number = 4,
                                                    .row = 7,
                                                    .column = 49,
                                                    .width = 24,
                                                    .height = 3,
                                                    .colour = attribute(Colour::kBlack, Colour::kLightGrey),
                                                    .frameStyle = Frame::kBlank};
// One row for each addressee line. The height is written out and does not follow
// kEnvelopeAddresseeLines, so a change there needs one here too.
inline constexpr WindowPlace kAddresseeFieldsWindow = {.number = 7,
                                                       .row = 13,
                                                       .column = 44,
                                                       .width = 30,
                                                       .height = 5,
                                                       .colour =
                                                           attribute(Colour::kBlack, Colour::kLightGrey),
                                                       .frameStyle = Frame::kBlank};

// The panel, in three parts: before the return-address fields, between them
// and the addressee fields, and beside the addressee fields.
extern const std::array<PlacedText, 5> kPanelTop;
extern const std::array<PlacedText, 3> kPanelMiddle;
extern const std::array<PlacedText, 5> kPanelBottom;

// Where the chosen border's name stands, and in how many columns.
inline constexpr int kBorderNameRow = 10;
// "BORDER:" fills columns 42 to 48, so the name starts after one blank. It must equal the column
// of the name in kPanelMiddle, or parts of the first name would stay visible beside a new one.
inline constexpr int kBorderNameColumn = 50;
// Columns 50 to 68, inside the panel. Names are padded or cut to this width, so one of more than
// 19 characters loses its tail.
inline constexpr int kBorderNameWidth = 19;

// The menu takes columns 4 to 30, clear of the panel at 35, and the description window rows 20 to
// 22, below the panel's last row, 18. The message line lies within that window: row 21, columns 18
// to 63 of 15 to 64. The heading shares row 5 with the top of the menu window.
inline constexpr MenuLayout kMenuLayout = {
    .messageLine = MessageLinePlace{.row = 21,
                                    .column = 18,
                                    .width = 46,
                                    .colour = attribute(Colour::kLightCyan, Colour::kBlue)},
    .descriptionWindow = WindowPlace{.number = 11,
                                     .row = 20,
                                     .column = 15,
                                     .width = 50,
                                     .height = 3,
                                     .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                     .frameStyle = Frame::kSingle + Frame::kShadowed},
    .menuWindow = MenuWindowPlace{.number = 5,
                                  .row = 5,
                                  .column = 4,
                                  .width = 27,
                                  .colour = attribute(Colour::kWhite, Colour::kRed),
                                  .frameStyle = Frame::kSingle + Frame::kShadowed},
    .title = "@MENU",
    .heading = PlacedText{.text = "[ MENU ]",
                          .row = 5,
                          .column = 13,
                          .foreground = Colour::kYellow,
                          .background = Colour::kRed},
    .hotColour = attribute(Colour::kYellow, Colour::kRed),
};

}  // namespace tvx::envelope_texts
