// Any bytes may sit in Korvane.ini, Lexmap.ini, dalvex.ini or a language
// pack: reading must not crash, and a written key must read back while every
// other byte stays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/editor_settings.h"
#include "config/ini_file.h"
#include "config/language_pack.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  (void)IniValue(text, "Verbs", "32V");
  const std::string written = IniWithValue(text, "Verbs", "32V", "X:T");
  if (IniValue(written, "Verbs", "32V") != "X:T") std::abort();
  if (written.size() < text.size()) std::abort();

  const EditorSettings settings = ParseEditorSettings(text, "/p");
  if (settings.font_size <= 0) std::abort();
  for (const Rgb& c :
       {settings.background_colour, settings.text_colour, settings.highlight_colour}) {
    if (c.red < 0 || c.red > 255 || c.green < 0 || c.green > 255 || c.blue < 0 || c.blue > 255) {
      std::abort();
    }
  }
  // What is saved is what the next start reads (all_file_types is never written).
  EditorSettings reread = ParseEditorSettings(WithEditorSettings(text, settings), "/p");
  reread.all_file_types = settings.all_file_types;
  if (!(reread == settings)) std::abort();

  std::size_t total = 0;
  for (const std::string& line : PackLines(text)) total += line.size();
  if (total > text.size()) std::abort();
  return 0;
}
