/*
 * Fixes the screen geometry of the label feature as compile-time constants. The menu takes columns
 * 4 to 25 on the left and the label panel columns 29 to 75 on the right; the input fields lie
 * inside that panel, and the font list covers part of it. The windows are told apart by number,
 * and the two field areas share number 4 because one label size is shown at a time. The positions
 * depend on each other, so moving a window means moving its heading, texts and fields with it.
 */
#pragma once
// The regular-labels feature's tables: where the label menu stands and the
// field-definition rows of its two input screens.
#include <array>
#include <span>

#include "kit/input/input_kit.h"
#include "kit/windows/feature_menu.h"

namespace tvx {

namespace label_texts {

// The message line lies inside the description window: that window covers rows 19 to 21 and
// columns 30 to 74, and the line takes its middle row 20, columns 32 to 72. The heading stands on
// the menu window's top row 5; its 14 characters from column 8 end at 21, which leaves four
// columns on each side. The heading and the hot letters repeat the window's red background, so
// that only their foreground differs from the other menu text.
inline constexpr MenuLayout kMenuLayout = {
    .messageLine = MessageLinePlace{.row = 20,
                                    .column = 32,
                                    .width = 41,
                                    .colour = attribute(Colour::kLightCyan, Colour::kBlue)},
    .descriptionWindow = WindowPlace{.number = 12,
                                     .row = 19,
                                     .column = 30,
                                     .width = 45,
                                     .height = 3,
                                     .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                     .frameStyle = Frame::kSingle + Frame::kShadowed},
    .menuWindow = MenuWindowPlace{.number = 5,
                                  .row = 5,
                                  .column = 4,
                                  .width = 22,
                                  .colour = attribute(Colour::kWhite, Colour::kRed),
                                  .frameStyle = Frame::kSingle + Frame::kShadowed},
    .title = "@LABEL MENU",
    .heading = PlacedText{.text = "[ LABEL MENU ]",
                          .row = 5,
                          .column = 8,
                          .foreground = Colour::kYellow,
                          .background = Colour::kRed},
    .hotColour = attribute(Colour::kYellow, Colour::kRed),
};

// --- The label panel ---
inline constexpr WindowPlace kPanelWindow = {.number = 3,
                                             .row = 5,
                                             .column = 29,
                                             .width = 47,
                                             .height = 12,
                                             .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                             .frameStyle = Frame::kSingle + Frame::kShadowed};
// Stands on the panel's top row, so its row has to stay equal to that of kPanelWindow. It occupies
// the same place as the heading of the other size, and the panel carries one of the two.
inline constexpr PlacedText kOneInchHeading = {.text = "[ One inch Label ]",
                                               .row = 5,
                                               .column = 43,
                                               .foreground = Colour::kYellow,
                                               .background = Colour::kBlue};
// The column is worked out from the text: 31 characters from column 37 end at 67, leaving 8
// columns on each side of the panel's 29 to 75. A longer or shorter text needs a new column.
inline constexpr PlacedText kHalfInchHeading = {.text = "[ One and one-half inch Label ]",
                                                .row = 5,
                                                .column = 37,
                                                .foreground = Colour::kYellow,
                                                .background = Colour::kBlue};
// Captions to the left of the fields. The longest reach column 42, short of the field area that
// begins at 44. The last two belong to the font part, which the font list window covers.
inline constexpr std::array<PlacedText, 5> kPanelTexts = {{
    {.text = "Enter name",
     .row = 6,
     .column = 33,
     .foreground = Colour::kLightCyan,
     .background = Colour::kBlue},
    {.text = "and address",
     .row = 7,
     .column = 32,
     .foreground = Colour::kLightCyan,
     .background = Colour::kBlue},
    {.text = "information",
     .row = 8,
     .column = 32,
     .foreground = Colour::kLightCyan,
     .background = Colour::kBlue},
    {.text = "FONTS:", .row = 9, .column = 34, .foreground = Colour::kLightRed, .background = Colour::kBlue},
    {.text = "Default Font",
     .row = 10,
     .column = 31,
     .foreground = Colour::kWhite,
     .background = Colour::kBlue},
}};
// Frameless, behind the fields: five rows for the one-inch label, eight for
// the other.
inline constexpr WindowPlace kOneInchFieldArea = {.number = 4,
                                                  .row = 6,
                                                  .column = 44,
                                                  .width = 30,
                                                  .height = 5,
                                                  .colour = attribute(Colour::kBlack, Colour::kLightGrey),
                                                  .frameStyle = Frame::kBlank};
// Starts at the same corner as the one-inch area; its eight rows end at row 13, still above the
// panel's last row 16.
inline constexpr WindowPlace kHalfInchFieldArea = {.number = 4,
                                                   .row = 6,
                                                   .column = 44,
                                                   .width = 30,
                                                   .height = 8,
                                                   .colour = attribute(Colour::kBlack, Colour::kLightGrey),
                                                   .frameStyle = Frame::kBlank};

// --- The font list over the panel's font captions ---
inline constexpr WindowPlace kFontListWindow = {.number = 7,
                                                .row = 9,
                                                .column = 30,
                                                .width = 14,
                                                .height = 7,
                                                .colour = attribute(Colour::kWhite, Colour::kBlue),
                                                .frameStyle = Frame::kBlank};
// Repeats the panel's own caption at the same place, because the list window (rows 9 to 15,
// columns 30 to 43) covers the original. Six rows are left below it, and the window stops just
// before the fields at column 44.
inline constexpr PlacedText kFontListHeading = {
    .text = "FONTS:", .row = 9, .column = 34, .foreground = Colour::kLightRed, .background = Colour::kBlue};

}  // namespace label_texts

// Field-definition rows of input screen 1 (one-inch, five lines) and input
// screen 2 (one-and-one-half-inch, eight lines).
std::span<const FieldRow> oneInchFieldRows();
std::span<const FieldRow> halfInchFieldRows();

// Input-screen numbers, the width limit and the exit string both screens are
// defined with (F10 leaves), and the colour of the field being edited.
inline constexpr int kOneInchScreen = 1;
inline constexpr int kHalfInchScreen = 2;
inline constexpr int kScreenWidthLimit = 80;
inline constexpr char kScreenExitString[] = "0";
// Keeps the light grey background of the other fields, so that only the text changes, from black
// to red, in the field being edited.
inline constexpr int kActiveFieldColour = attribute(Colour::kRed, Colour::kLightGrey);

}  // namespace tvx
