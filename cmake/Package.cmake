# `cpack -G DEB`: the installed files as one Debian package, torvenix_VERSION_ARCH.deb,
# whose dependencies dpkg-shlibdeps reads from the programs themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvenix)
set(CPACK_PACKAGE_VERSION ${TVX_DEBIAN_VERSION})
set(CPACK_PACKAGE_CONTACT "${TVX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "label and envelope printing for ESC/P dot-matrix printers")
set(CPACK_PACKAGE_DESCRIPTION
    "TORVENIX prints names and addresses on continuous labels and envelopes with
an ESC/P dot-matrix printer (9-pin or 24-pin), from a text-mode window
interface of 80 x 25 cells in any terminal: one-inch and one-and-one-half-inch
labels in chosen printer fonts, return addresses framed by decorative borders,
a border editor, a mailing list kept as one small file per entry, and
directory listings in tiny print for diskette sleeves.
.
torvenix-preview draws what TORVENIX sent to the printer as PNG pages or a PDF,
and torvenix-addresses brings contacts from CSV and vCard files into the
mailing list and gives them back.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The preview draws draft text in DejaVu Sans Mono and letter-quality Roman in
# a Courier-like face when they are installed (fontconfig's own dependency on
# some face is met by either, so both are named); print commands such as
# '|lp -o raw' need a CUPS client; --sheet reads the label sheets of the gLabels
# template database. torvenix loads libcups only for --lpt1 cups:QUEUE
# (dlopen), which dpkg-shlibdeps cannot see: it is named here by hand.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-freefont-ttf, glabels-data, libcups2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
