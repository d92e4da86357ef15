#include "config/user_store.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace korvane {

namespace {

// Code points of 0x80..0x9F in Windows-1252; the five unused bytes stand for
// the C1 control of the same number, so every byte survives the round trip.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    text += QChar(u >= 0x80 && u <= 0x9F ? kHigh[u - 0x80] : char16_t{u});
  }
  return text;
}

// Characters Windows-1252 cannot hold (written by another program) become "?".
std::string ToWindows1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    char byte = '?';
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      byte = static_cast<char>(u);
    } else {
      for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u) byte = static_cast<char>(0x80 + i);
      }
    }
    bytes += byte;
  }
  return bytes;
}

// The stored spelling of a name: itself when present, else the first one
// equal to it without regard to case, else itself (a new name).
QString StoredName(const QStringList& names, const QString& wanted) {
  if (names.contains(wanted)) return wanted;
  for (const QString& name : names) {
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
  }
  return wanted;
}

// Enters the group path, level by level, under the names already stored.
void EnterGroup(QSettings& store, std::string_view group) {
  const QStringList levels = FromWindows1252(group).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& level : levels) store.beginGroup(StoredName(store.childGroups(), level));
}

// A stored value as a text of the store: nothing when it is missing or too long.
std::optional<std::string> ValueText(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  // A hand-edited file may hold an unquoted list; its commas are the text.
  const QString text = value.typeId() == QMetaType::QStringList
                           ? value.toStringList().join(QLatin1Char(','))
                           : value.toString();
  std::string bytes = ToWindows1252(text);
  if (bytes.size() > UserStore::kMaxValueLength) return std::nullopt;
  return bytes;
}

}  // namespace

UserStore::UserStore() = default;
UserStore::~UserStore() = default;

QSettings& UserStore::Open() const {
  if (!store_) {
    store_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                         QStringLiteral("Dalvex"), QStringLiteral("Emulateur"));
  }
  while (!store_->group().isEmpty()) store_->endGroup();
  // Reloads the file when another program changed it; the reads of one
  // command (the conventions read 140 values) share one reload.
  constexpr auto kOneCommand = std::chrono::milliseconds(50);
  const auto now = std::chrono::steady_clock::now();
  if (now - synced_ > kOneCommand) {
    store_->sync();
    synced_ = now;
  }
  return *store_;
}

std::optional<std::string> UserStore::Read(std::string_view group, std::string_view key) const {
  QSettings& store = Open();
  EnterGroup(store, group);
  const QString name = StoredName(store.childKeys(), FromWindows1252(key));
  return ValueText(store.value(name));
}

std::vector<UserStore::Entry> UserStore::ReadAll() const {
  QSettings& store = Open();
  std::vector<Entry> entries;
  for (const QString& path : store.allKeys()) {
    auto text = ValueText(store.value(path));
    if (!text) continue;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    entries.push_back({ToWindows1252(slash < 0 ? QString() : path.left(slash)),
                       ToWindows1252(path.mid(slash + 1)), std::move(*text)});
  }
  return entries;
}

bool UserStore::Write(std::string_view group, std::string_view key, std::string_view value) {
  if (key.empty() || key.find('\0') != std::string_view::npos) return false;
  QSettings& store = Open();
  EnterGroup(store, group);
  const QString name = StoredName(store.childKeys(), FromWindows1252(key));
  store.setValue(name, FromWindows1252(value.substr(0, value.find('\0'))));
  store.sync();
  return store.status() == QSettings::NoError;
}

}  // namespace korvane
