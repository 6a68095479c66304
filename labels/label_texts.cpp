/*
 * Supplies the input fields of the two label sizes, one field per label line, and hands each table
 * out as a read-only view. The rows run down the screen from row 6 without gaps, in the order of
 * the label's lines. Their place, width and colours repeat those of the field-area windows in the
 * header, so a change to one has to be made in the other as well.
 */
#include "labels/label_texts.h"

namespace tvx {

// Text fields of any case, 30 wide, at column 44, black on light grey, with
// no restriction on the characters typed.
std::span<const FieldRow> oneInchFieldRows() {
  // Static storage keeps the table alive after the return. A span owns nothing, so a plain local
  // array would leave the caller with a dangling view.
  static constexpr std::array<FieldRow, 5> kRows = {{
      {.code = FieldRow::kText,
       .row = 6,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 7,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 8,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 9,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 10,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
  }};
  return kRows;
}

// The same fields as for the one-inch label, but eight of them: rows 6 to 13, which is the field
// area's first row 6 plus its height 8, less 1.
std::span<const FieldRow> halfInchFieldRows() {
  static constexpr std::array<FieldRow, 8> kRows = {{
      {.code = FieldRow::kText,
       .row = 6,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 7,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 8,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 9,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 10,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 11,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 12,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
      {.code = FieldRow::kText,
       .row = 13,
       .column = 44,
       .width = 30,
       .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
  }};
  return kRows;
}

}  // namespace tvx
