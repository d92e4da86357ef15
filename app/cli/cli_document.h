#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "core/program_model.h"
#include "files/document_lifecycle.h"

// The editor's document commands run without a window: a file opened as the
// Open command opens it, with the command's program directory supplying the
// conventions and the settings.
namespace korvane::cli {

// What a command's files take from its program's directory: the "Format"
// check mark and the language of Korvane.ini, the listing start mode. Read
// once per run; a command over many files asks once.
DocumentSettings CommandDocumentSettings(const Invocation& inv);

// The conventions load of the command's program directory, from the run's
// session.
class CommandDocumentHost : public DocumentHost {
 public:
  explicit CommandDocumentHost(const Invocation& inv) : inv_(inv) {}
  void ReloadConventions(MnemonicTable& table) override;

 private:
  const Invocation& inv_;
};

// One document of a command: its state, its program and the view's text.
struct CommandDocument {
  DocumentState state;
  ProgramModel model;
  std::string view_text;
};

// Refuses an input of a type Korvane does not read, or without an
// extension, in one line naming it. True when the type is read.
bool CheckReadableInput(const Invocation& inv, const std::string& path);

// Opens `path` as Open does (every type through its reader, .rpn with the
// RPN substitution, .t58 regenerated in the layout of "Format"), after
// CheckReadableInput. On failure the message is printed as one line and
// false returned; warnings are printed and the document opened.
bool OpenCommandDocument(const Invocation& inv, const DocumentSettings& settings,
                         const std::string& path, CommandDocument& document);

// Opens `path` as above and translates its text as entering program mode
// does.
bool OpenTranslatedCommandDocument(const Invocation& inv, const DocumentSettings& settings,
                                   const std::string& path, CommandDocument& document);

// Writes the document to `out` as Save does, with the view's text as it
// stands; OUT's type comes from its extension. A `ti_variant` of 0 keeps the
// header of a .ti input, else the emulator's. Any failure is printed as one
// line and leaves OUT untouched; returns the exit status.
int SaveCommandDocument(const Invocation& inv, const DocumentSettings& settings,
                        CommandDocument& document, const std::string& in, const std::string& out,
                        int ti_variant = 0);

// Prints a message of the file layers as one line. A message that begins
// with the path shows the path as given (its bytes are the file system's),
// the rest as Windows-1252 text.
void PrintFileMessage(const Invocation& inv, const std::string& path, std::string_view message);

// Prints each warning of a command on `path` as one line of its own.
void PrintWarnings(const Invocation& inv, const std::string& path,
                   const std::vector<DocumentWarning>& warnings);

// Prints the message (Windows-1252) as one line and gives the status of a
// failed command.
int CommandFailure(const Invocation& inv, std::string_view message);
// Refuses an output of a type Korvane does not write: a bad command line.
int RefuseUnwritableOutput(const Invocation& inv, const std::string& out);
// The output's type is one Korvane writes; else refused as above.
bool CheckWritableOutput(const Invocation& inv, const std::string& out);

}  // namespace korvane::cli
