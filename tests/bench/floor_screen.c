/* The floor of the terminal figures: a minimal ncurses program that draws
 * the cells of the given screens (files written by screen_cells), one after
 * the other, each after a key, and ends at the next key. The colours are
 * mapped as the program maps them (the 16 PC colours as the 16 ANSI ones,
 * eight backgrounds, bit 7 blinking), each colour pair made when first used.
 * A blank cell shows only its background, so its foreground is free: it
 * keeps the one already on the terminal when that cell is blank on the same
 * background, and otherwise takes the one of the cell before it, which
 * spares a colour change.
 *   floor_screen SCREEN.cells [NEXT.cells ...] */
#define _XOPEN_SOURCE_EXTENDED 1
#include <locale.h>
#include <ncurses.h>
#include <stdio.h>
#include <wchar.h>

enum { kRows = 25, kColumns = 80 };

static short pairs[16 * 8];
static unsigned shownCode[kRows][kColumns], shownAttribute[kRows][kColumns];

static int blank(unsigned code) { return code == ' ' || code == 0 || code == 0xA0; }

/* The attribute a cell is drawn with: its own, but for a blank's foreground. */
static unsigned drawnAttribute(int row, int column, unsigned code, unsigned attribute, unsigned before) {
  if (!blank(code)) return attribute;
  if (blank(shownCode[row][column]) && (shownAttribute[row][column] & 0xF0) == (attribute & 0xF0))
    return shownAttribute[row][column];
  return (attribute & 0xF0) | (before & 0x0F);
}
static short nextPair = 1;

static short pairFor(int foreground, int background) {
  /* PC colour order (blue, green, cyan, red ...) to the ANSI order. */
  static const short ansi[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  short *pair = &pairs[foreground * 8 + background];
  if (*pair == 0 && nextPair < COLOR_PAIRS) {
    short fg = (short)(ansi[foreground & 7] + (foreground >= 8 && COLORS >= 16 ? 8 : 0));
    init_pair(nextPair, fg, ansi[background]);
    *pair = nextPair++;
  }
  return *pair;
}

static int drawScreen(const char *path) {
  FILE *in = fopen(path, "r");
  if (!in) return 0;
  unsigned before = 7;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      unsigned code = ' ', attribute = 7;
      if (fscanf(in, "%x:%x", &code, &attribute) != 2) {
        fclose(in);
        return 0;
      }
      attribute = drawnAttribute(row, column, code, attribute, before);
      before = attribute;
      shownCode[row][column] = code;
      shownAttribute[row][column] = attribute;
      wchar_t text[2] = {(wchar_t)code, 0};
      cchar_t cell;
      attr_t look = (attribute & 0x80) ? A_BLINK : A_NORMAL;
      setcchar(&cell, text, look, pairFor((int)(attribute & 15), (int)((attribute >> 4) & 7)), NULL);
      mvwadd_wch(stdscr, row, column, &cell);
    }
  }
  fclose(in);
  refresh();
  return 1;
}

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: floor_screen SCREEN.cells [NEXT.cells ...]\n");
    return 2;
  }
  setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  start_color();
  curs_set(0);
  int ok = 1;
  for (int i = 1; i < argc && ok; ++i) {
    if (i > 1) getch();
    ok = drawScreen(argv[i]);
  }
  getch();
  endwin();
  if (!ok) fprintf(stderr, "floor_screen: cannot read the cells\n");
  return ok ? 0 : 1;
}
