#pragma once
// libcups, loaded only when a CUPS queue is the printer: the other targets
// (and the program's start) do without it and its many libraries. Its
// header gives the types; the functions come from the library found at run
// time.
#include <cups/cups.h>

#include <string>

namespace tvx::printer_port {

inline constexpr char kCupsSoname[] = "libcups.so.2";

// The calls the CUPS port makes, resolved from the loaded library.
struct CupsLibrary {
  decltype(&::cupsServer) server;
  decltype(&::ippPort) port;
  decltype(&::cupsEncryption) encryption;
  decltype(&::cupsUser) user;
  decltype(&::httpConnect2) connect;
  decltype(&::httpSetTimeout) setTimeout;
  decltype(&::httpClose) close;
  decltype(&::cupsGetNamedDest) getNamedDest;
  decltype(&::cupsGetDefault2) getDefault;
  decltype(&::cupsGetOption) getOption;
  decltype(&::cupsFreeDests) freeDests;
  decltype(&::cupsCreateJob) createJob;
  decltype(&::cupsStartDocument) startDocument;
  decltype(&::cupsWriteRequestData) writeRequestData;
  decltype(&::cupsFinishDocument) finishDocument;
  decltype(&::cupsCancelJob2) cancelJob;
  decltype(&::cupsLastError) lastError;
  decltype(&::cupsLastErrorString) lastErrorString;
  decltype(&::cupsDoRequest) doRequest;
  decltype(&::ippNewRequest) newRequest;
  decltype(&::ippAddString) addString;
  decltype(&::ippFindAttribute) findAttribute;
  decltype(&::ippGetInteger) getInteger;
  decltype(&::ippGetString) getString;
  decltype(&::ippDelete) deleteMessage;
  decltype(&::ippFirstAttribute) firstAttribute;
  decltype(&::ippNextAttribute) nextAttribute;
  decltype(&::ippGetName) getName;
  decltype(&::ippAddStrings) addStrings;
};

// The library, loaded on the first call; null with `error` set when it is
// not installed or lacks a call.
const CupsLibrary* loadCupsLibrary(std::string& error);

}  // namespace tvx::printer_port
