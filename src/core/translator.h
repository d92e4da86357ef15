#pragma once

#include <string_view>

#include "core/program_model.h"

namespace korvane {

// How the listing reader numbers the lines: from 000 (Overlay, the default),
// or keeping the first line's address and filling the steps before it (Append).
enum class ListingStartMode { kOverlay, kAppend };

// "Append" for the text "APPEND" in any case, "Overlay" for everything else.
ListingStartMode ListingStartModeFromText(std::string_view value);

// The document type: the last three characters of the path with blanks
// trimmed, in capitals ("T59", "LST", "T58", "RPN", "I5P", ".TI").
std::string DocumentTypeOf(std::string_view path);

// The document types whose text a reader translates: "LST" and the five
// of instruction text.
bool HasTextReader(std::string_view document_type);

// Translates the view's text (CR LF lines) into the step table and the
// program lines: the listing reader for "LST", the instruction-text
// translator for "T59", "I5P", "T58", "RPN" and ".TI"; any other type runs
// no reader and keeps the lines. Afterwards the list has at least one line
// and line 0 is selected.
void TranslateText(ProgramModel& model, std::string_view text, std::string_view document_type,
                   ListingStartMode start_mode = ListingStartMode::kOverlay);

// The two readers, for callers that know which they need.
void TranslateInstructionText(ProgramModel& model, std::string_view text);
void ReadListing(ProgramModel& model, std::string_view text, ListingStartMode start_mode);

}  // namespace korvane
