/*
 * Fixes the screen geometry of the directory printout in absolute rows and columns. The menu takes
 * columns 3 to 15 and the panel 18 to 76, so the two stand side by side. The name window, the
 * no-directory box and the print dialogue open over them for one step and are removed again by
 * their window numbers. The text tables and the dialogue's layout are only declared here.
 */
#pragma once
// Where the directory printout's menu stands, and the windows and texts of its
// screens.
#include <array>
#include <string_view>

#include "kit/windows/feature_menu.h"
#include "printer/print_dialogue.h"

namespace tvx::printdir_texts {

// The panel stays up for the whole visit. Its last row is 5 + 18 - 1 = 22 and its last column 18 +
// 59 - 1 = 76, and the preview must stay inside them.
inline constexpr WindowPlace kPanelWindow = {.number = 3,
                                             .row = 5,
                                             .column = 18,
                                             .width = 59,
                                             .height = 18,
                                             .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                             .frameStyle = Frame::kSingle + Frame::kShadowed};
// Written on the panel's top row: 13 characters from column 41 to 53, centred between 18 and 76.
inline constexpr PlacedText kPanelTitle = {.text = "[ DIRECTORY ]",
                                           .row = 5,
                                           .column = 41,
                                           .foreground = Colour::kYellow,
                                           .background = Colour::kBlue};
// The menu has no descriptions and no message line.
inline constexpr MenuLayout kMenuLayout = {
    .messageLine = std::nullopt,
    .descriptionWindow = std::nullopt,
    .menuWindow = MenuWindowPlace{.number = 5,
                                  .row = 6,
                                  .column = 3,
                                  .width = 13,
                                  .colour = attribute(Colour::kWhite, Colour::kRed),
                                  .frameStyle = Frame::kSingle + Frame::kShadowed},
    .title = "@MENU",
    .heading = PlacedText{.text = "[ MENU ]",
                          .row = 6,
                          .column = 5,
                          .foreground = Colour::kYellow,
                          .background = Colour::kRed},
    .hotColour = attribute(Colour::kYellow, Colour::kRed),
};

// The print dialogue's window has the number 9 too, so this one must be removed before that one
// opens.
inline constexpr WindowPlace kNameWindow = {.number = 9,
                                            .row = 12,
                                            .column = 12,
                                            .width = 56,
                                            .height = 7,
                                            .colour = attribute(Colour::kLightCyan, Colour::kBlue),
                                            .frameStyle = Frame::kSingle + Frame::kShadowed};
extern const std::array<PlacedText, 3> kNameTexts;
inline constexpr FieldPlace kNameField = {.row = 14,
                                          .column = 40,
                                          .width = 24,
                                          .colour = attribute(Colour::kBlack, Colour::kLightGrey)};

inline constexpr WindowPlace kNoDirectoryWindow = {.number = 10,
                                                   .row = 16,
                                                   .column = 18,
                                                   .width = 45,
                                                   .height = 7,
                                                   .colour = attribute(Colour::kLightCyan, Colour::kRed),
                                                   .frameStyle = Frame::kSingle + Frame::kShadowed};
extern const std::array<PlacedText, 3> kNoDirectoryTexts;

extern const PrintDialogueLayout kPrintDialogue;

// The preview inside the panel, white on blue.
inline constexpr int kPreviewHeadingRow = 6;
// At 60 names, four to a line, the preview takes 15 lines, rows 7 to 21, just above the panel's
// bottom row.
inline constexpr int kPreviewFirstRow = 7;
// Four fields of 14 characters reach from column 20 to 75, one short of the panel's right edge.
inline constexpr int kPreviewColumn = 20;
inline constexpr int kPreviewForeground = Colour::kLightGrey;
inline constexpr int kPreviewBackground = Colour::kBlue;

}  // namespace tvx::printdir_texts
