/*
 * Fixes where everything on the return-address screens stands, so that the menu, the panel and the
 * questions fit together. The positions depend on each other: the fields and the border name lie
 * inside the panel, and the menu ends to the left of it. Windows are made and removed by number,
 * so two places may share a number only if they are never up together. Moving one place therefore
 * means checking its neighbours and the text tables drawn over it.
 */
#pragma once
// The return-address feature's table of text rows (field rows),
// where its menu stands and the texts of its screens.
#include <array>
#include <string_view>

#include "borders/border_menu.h"
#include "kit/input/input_kit.h"
#include "kit/windows/feature_menu.h"

namespace tvx::return_address_texts {

extern const std::array<FieldRow, 3> kFieldRows;

// Where the two border lists stand on this feature's screen.
extern const BorderMenuLayout kBorderMenuLayout;

// The panel around the three fields, the frameless area behind them and
// the chosen border's name over the panel's "Box-in-Box".
inline constexpr WindowPlace kPanelWindow = {.number = 3,
                                             .row = 6,
                                             .column = 35,
                                             .width = 40,
                                             .height = 9,
                                             .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                             .frameStyle = Frame::kSingle + Frame::kShadowed};
// Covers rows 7 to 9 and columns 49 to 72, exactly the three fields of 24 characters; it has to
// move and grow with the field rows.
inline constexpr WindowPlace kFieldsWindow = {.number = 4,
                                              .row = 7,
                                              .column = 49,
                                              .width = 24,
                                              .height = 3,
                                              .colour = attribute(Colour::kBlack, Colour::kLightGrey),
                                              .frameStyle = Frame::kBlank};
// Drawn after the panel window and before the fields window; the positions are those of the
// screen, not of the panel.
extern const std::array<PlacedText, 6> kPanelTexts;
// Covers rows 11 to 13 and columns 38 to 51, which hides the panel's label and "Box-in-Box" but
// leaves its bottom frame on row 14 intact.
inline constexpr WindowPlace kBorderNameWindow = {.number = 7,
                                                  .row = 11,
                                                  .column = 38,
                                                  .width = 14,
                                                  .height = 3,
                                                  .colour = attribute(Colour::kWhite, Colour::kBlue),
                                                  .frameStyle = Frame::kBlank};
// Repeats the panel's own label at the same place, since each new name window hides it.
inline constexpr PlacedText kBorderLabel = {
    .text = "BORDER:", .row = 11, .column = 39, .foreground = Colour::kLightRed, .background = Colour::kBlue};

// The printer question.
inline constexpr WindowPlace kPrinterQuestionWindow = {.number = 11,
                                                       .row = 6,
                                                       .column = 10,
                                                       .width = 60,
                                                       .height = 13,
                                                       .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                                       .frameStyle = Frame::kSingle + Frame::kShadowed};
// The texts use rows 8 to 14 of a window that spans rows 6 to 18, which leaves row 16 for the
// prompt.
extern const std::array<PlacedText, 7> kPrinterQuestionTexts;
// The letters named here must agree with the "AB" that askPrinterFamily passes along and the
// answers it compares.
inline constexpr std::string_view kPrinterQuestionPrompt = "Select highlighted letter - A or B";

// The menu spans columns 4 to 30, clear of the panel that starts at column 35. The message line,
// row 20 and columns 18 to 63, lies on the middle row of the description window. That window
// shares number 11 with the printer question, which works because the question is asked before the
// menu runs or after a row has taken it down.
inline constexpr MenuLayout kMenuLayout = {
    .messageLine = MessageLinePlace{.row = 20,
                                    .column = 18,
                                    .width = 46,
                                    .colour = attribute(Colour::kLightCyan, Colour::kBlue)},
    .descriptionWindow = WindowPlace{.number = 11,
                                     .row = 19,
                                     .column = 15,
                                     .width = 50,
                                     .height = 3,
                                     .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                     .frameStyle = Frame::kSingle + Frame::kShadowed},
    .menuWindow = MenuWindowPlace{.number = 5,
                                  .row = 6,
                                  .column = 4,
                                  .width = 27,
                                  .colour = attribute(Colour::kWhite, Colour::kRed),
                                  .frameStyle = Frame::kSingle + Frame::kShadowed},
    .title = "@MENU",
    .heading = PlacedText{.text = "[ MENU ]",
                          .row = 6,
                          .column = 13,
                          .foreground = Colour::kYellow,
                          .background = Colour::kRed},
    .hotColour = attribute(Colour::kYellow, Colour::kRed),
};

// The top-centre question of the envelope.
extern const std::array<std::string_view, 3> kTopCentreLines;
// Follows the three lines of kTopCentreLines, which explain that the upper left corner is the
// normal place.
inline constexpr std::string_view kTopCentrePrompt = "Print return address in top center of envelope?  Y/N";

}  // namespace tvx::return_address_texts
