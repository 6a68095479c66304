/*
 * Fixes where each window and text of the feature stands, as constants that the menu, file and
 * printing code hand to the window and input kits. Single places are defined here, so their
 * numbers and widths can be used wherever the header is included; the arrays and the print
 * dialogue are only declared and have their contents in mailing_list_texts.cpp. A window's number
 * links its makeWindow to the later REMWIND, so windows open together need different ones.
 * Positions are absolute, so moving a window also means moving its texts and fields.
 */
#pragma once
// The mailing list's tables of text rows (entry form), its menu's place and the windows
// and texts of its screens.
#include <array>
#include <string_view>

#include "kit/input/input_kit.h"
#include "kit/windows/feature_menu.h"
#include "printer/print_dialogue.h"

namespace tvx::mailing_list_texts {

// The entry form: five text fields of 30, then the end row.
extern const std::array<FieldRow, 5> kFieldRows;

// --- The mailing-list screen ---
inline constexpr WindowPlace kPanelWindow = {.number = 3,
                                             .row = 5,
                                             .column = 29,
                                             .width = 47,
                                             .height = 12,
                                             .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                             .frameStyle = Frame::kSingle + Frame::kShadowed};
// Frameless: keeps the area where the form shows its lines.
inline constexpr WindowPlace kFieldsWindow = {.number = 4,
                                              .row = 6,
                                              .column = 44,
                                              .width = 30,
                                              .height = 5,
                                              .colour = attribute(Colour::kBlack, Colour::kLightGrey),
                                              .frameStyle = Frame::kBlank};
// Shown together with the pick list, which ends at column 24, so this box starts to the right of
// it. printMarkList draws the help first and removes it last, after the list.
inline constexpr WindowPlace kMarkHelpWindow = {.number = 8,
                                                .row = 18,
                                                .column = 28,
                                                .width = 47,
                                                .height = 6,
                                                .colour = attribute(Colour::kBlack, Colour::kLightGrey),
                                                .frameStyle = Frame::kSingle + Frame::kShadowed};

// The header is fixed text: it never names a loaded file.
extern const std::array<PlacedText, 8> kPanelTexts;
// The message line lies on the single inside row of the description window, rows 20 to 22. Its 44
// columns are exactly the length of the longest description, "Print only marked entries from
// Mailing List.", so a longer one needs a wider line and window. The menu covers columns 4 to 25
// and so stays clear of the panel at 29.
inline constexpr MenuLayout kMenuLayout = {
    .messageLine = MessageLinePlace{.row = 21,
                                    .column = 17,
                                    .width = 44,
                                    .colour = attribute(Colour::kLightCyan, Colour::kBlue)},
    .descriptionWindow = WindowPlace{.number = 6,
                                     .row = 20,
                                     .column = 15,
                                     .width = 49,
                                     .height = 3,
                                     .colour = attribute(Colour::kLightRed, Colour::kBlue),
                                     .frameStyle = Frame::kSingle + Frame::kShadowed},
    .menuWindow = MenuWindowPlace{.number = 5,
                                  .row = 5,
                                  .column = 4,
                                  .width = 22,
                                  .colour = attribute(Colour::kWhite, Colour::kRed),
                                  .frameStyle = Frame::kSingle + Frame::kShadowed},
    .title = "",
    .heading = PlacedText{.text = "[ MAIL LIST MENU ]",
                          .row = 5,
                          .column = 6,
                          .foreground = Colour::kYellow,
                          .background = Colour::kRed},
    .hotColour = attribute(Colour::kYellow, Colour::kRed),
};

// --- The file pick list ---
inline constexpr WindowPlace kPickListWindow = {.number = 13,
                                                .row = 5,
                                                .column = 5,
                                                .width = 20,
                                                .height = 17,
                                                .colour = attribute(Colour::kBlack, Colour::kLightGrey),
                                                .frameStyle = Frame::kSingle + Frame::kShadowed +
                                                              Frame::kTitleBar};
// The same words, without the leading sign, are in the first of kPickListTexts, so a new wording
// belongs in both.
inline constexpr std::string_view kPickListTitle = "@Select and ENTER";
// These go with kPickListWindow, which stays open after pickEntryFile returns; the calling command
// removes it.
extern const std::array<PlacedText, 2> kPickListTexts;

// --- Save File ---
inline constexpr WindowPlace kSaveWindow = {.number = 14,
                                            .row = 12,
                                            .column = 20,
                                            .width = 40,
                                            .height = 6,
                                            .colour = attribute(Colour::kYellow, Colour::kBlue),
                                            .frameStyle = Frame::kDouble + Frame::kShadowed};
// The second text is the fixed extension, which must start in the column right after
// kSaveNameField.
extern const std::array<PlacedText, 2> kSaveTexts;
// Columns 34 to 41, with the extension drawn from 42 in the same colours so that both read as one
// name. The width also decides which file is written: with "CUSTOMERS1" offered, "CUSTOMER" coming
// back still counts as unchanged, and the save goes to the file that was loaded.
inline constexpr FieldPlace kSaveNameField = {.row = 15,
                                              .column = 34,
                                              .width = 8,
                                              .colour = attribute(Colour::kBlack, Colour::kLightGrey)};

// --- Delete File ---
inline constexpr WindowPlace kDeleteWindow = {.number = 15,
                                              .row = 12,
                                              .column = 12,
                                              .width = 56,
                                              .height = 4,
                                              .colour = attribute(Colour::kYellow, Colour::kBlue),
                                              .frameStyle = Frame::kDouble + Frame::kShadowed};
// First of the two rows inside kDeleteWindow, which spans rows 12 to 15; the question takes the
// other. It is drawn only after the pick list has been removed.
inline constexpr PlacedText kDeleteWarning = {.text = "This file will be deleted from the Mail List",
                                              .row = 13,
                                              .column = 16,
                                              .foreground = Colour::kYellow,
                                              .background = Colour::kBlue};
// 28 characters, so from column 25 it ends at 52, well inside the window.
inline constexpr std::string_view kDeleteQuestion = "Do you wish to continue? Y/N";
// deleteFile deletes on exactly "Y" and keeps the file on any other answer, so a further letter
// here would also need handling there.
inline constexpr std::string_view kDeleteAnswers = "YN";
// The last row inside the frame, directly below the warning.
inline constexpr int kDeleteQuestionRow = 14;
inline constexpr int kDeleteQuestionColumn = 25;
// The question is asked with a blank frame inside kDeleteWindow, so its background matches that
// window's blue.
inline constexpr int kDeleteQuestionColour = attribute(Colour::kWhite, Colour::kBlue);

// --- Marking help: four centred lines, then the keys picked out in red ---
extern const std::array<std::string_view, 4> kMarkHelpLines;
// Screen positions, not offsets into the lines: they must be worked out again when the help window
// moves or its wording changes.
extern const std::array<Highlight, 5> kMarkHelpKeys;

// --- Label positioning notice: the print dialogue without a copies question ---
extern const PrintDialogueLayout kPositionDialogue;

}  // namespace tvx::mailing_list_texts
