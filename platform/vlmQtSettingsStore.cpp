/*
 * Keeps settings in an INI file through QSettings, with key segments and value names encoded so
 * that they fit into its paths. Open checks the file before QSettings loads it: a damaged file is
 * set aside and the store starts empty. If the file cannot be read or moved away, keepOff_ is set,
 * and from then on writes, deletions and syncs are refused. Put passes on only values that differ
 * from those held; Sync and Commit bring them to disk and report the outcome, while the destructor
 * does so without a report.
 */
#include "platform/vlmQtSettingsStore.h"

#include "lib/clFile.h"
#include "platform/vlmIniFile.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Neither '/', which separates groups in a QSettings path, nor '%', which starts an escape, is
// plain, so both are always encoded.
bool IsPlain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// Works byte by byte: "a b/c" becomes "a%20b%2Fc". FromSegment reverses it.
QString Segment(const std::string& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if (IsPlain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    // An empty segment would vanish from the path.
    if (out.empty()) out = "%";
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

std::optional<std::string> FromSegment(const QString& segment) {
    const QByteArray bytes = segment.toLatin1();
    // Stands for the empty name; it cannot be mistaken for an escape, which has two digits after
    // the sign.
    if (bytes == "%") return std::string();
    std::string out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%') {
            out += bytes[i];
            continue;
        }
        // An escape cut short is refused: in "a%4" the sign is at 1, and 1 + 2 reaches the size of
        // 3.
        if (i + 2 >= bytes.size()) return std::nullopt;
        bool ok = false;
        const int v = bytes.mid(i + 1, 2).toInt(&ok, 16);
        if (!ok) return std::nullopt;
        out += static_cast<char>(v);
        i += 2;
    }
    return out;
}

QString Group(const vlmSettingsKey& key) {
    QStringList parts;
    for (const std::string& segment : key) parts << Segment(segment);
    return parts.join('/');
}

QString Path(const vlmSettingsKey& key, const std::string& name) {
    const QString group = Group(key);
    // An empty key is the root; joining it would put a stray '/' before the name.
    return group.isEmpty() ? Segment(name) : group + '/' + Segment(name);
}

// Whether the store holds `value` under `path` already, in the form the
// INI file gives back after a restart (numbers come back as text).
bool Holds(const QSettings& settings, const QString& path, const QVariant& value) {
    const QVariant held = settings.value(path);
    if (!held.isValid()) return false;
    // Byte arrays keep their type in the file while numbers turn into text, so bytes match only
    // bytes and the rest is compared as text: a held "5" equals the number 5.
    const bool heldBytes = held.typeId() == QMetaType::QByteArray;
    if (value.typeId() == QMetaType::QByteArray)
        return heldBytes && held.toByteArray() == value.toByteArray();
    if (heldBytes || held.typeId() == QMetaType::QStringList) return false;
    return held.toString() == value.toString();
}

// Writing what is there already would still mark the file changed and have
// it written (and flushed to disk) again: start-up and every options save
// write mostly unchanged values.
bool Put(QSettings& settings, const QString& path, const QVariant& value) {
    if (Holds(settings, path, value)) return true;
    settings.setValue(path, value);
    // setValue returns nothing. This tells only whether the file can be written, not that it has
    // been; Sync finds that out.
    return settings.isWritable();
}

// QSettings says only that a write failed; the system's reason comes from
// doing what it does: the folder made, a file written beside the settings.
std::string WriteProblem(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(file).parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return folder.string() + ": " + ec.message();
    // The probe lies in the same folder, so it meets the same permissions and the same disk as the
    // settings.
    const std::string probe = file + ".write-test";
    const bool written = cl::WriteFileAtomic(probe, std::string(4096, '\n'));
    // Taken before std::remove, which may change errno.
    const int error = errno;
    std::remove(probe.c_str());
    if (!written) return file + ": " + std::strerror(error);
    return file + ": the file could not be written";
}

} // namespace

vlmQtSettingsStore::vlmQtSettingsStore(const std::string& iniFile) : file_(iniFile) {
    Open();
}

void vlmQtSettingsStore::Open() {
    std::optional<std::string> damage;
    // Cleared first, because a failed read that leaves it at 0 is taken below for a file over the
    // limit, and an old value would mislead that choice.
    errno = 0;
    if (const auto bytes = cl::ReadFile(file_, kIniFileLimit)) {
        damage = vlmIniFileDamage(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } else if (errno == EFBIG || errno == 0) {
        damage = "it is larger than any settings file";
    } else if (errno != ENOENT) {
        problem_ = "The settings file " + file_ + " cannot be read (" + std::strerror(errno) +
                   "); settings will not be saved while it cannot.";
        keepOff_ = true;
    }
    if (!damage) {
        settings_ =
            std::make_unique<QSettings>(QString::fromStdString(file_), QSettings::IniFormat);
        // With keepOff_ set, the file is left where it is and problem_ keeps the reason found
        // above.
        if (keepOff_ || settings_->status() != QSettings::FormatError) return;
        damage = "QSettings cannot read it";
    }
    // Lets go of a QSettings that failed on the file before the file is moved.
    settings_.reset();
    if (const auto aside = cl::SetAside(file_)) {
        problem_ = "The settings file " + file_ + " was damaged (" + *damage + "). It is kept as " +
                   *aside + " and the settings start afresh.";
    } else {
        problem_ = "The settings file " + file_ + " is damaged (" + *damage +
                   ") and could not be set aside (" + std::strerror(errno) +
                   "); settings will not be saved while it is there.";
        keepOff_ = true;
    }
    // Opens the path again, now without a file if it was set aside. Each way out of Open leaves
    // settings_ set, as the other methods use it unchecked.
    settings_ = std::make_unique<QSettings>(QString::fromStdString(file_), QSettings::IniFormat);
}

vlmQtSettingsStore::~vlmQtSettingsStore() {
    // When keepOff_ is set no method has changed settings_, so there is nothing to write.
    if (!keepOff_) settings_->sync();
}

bool vlmQtSettingsStore::Sync() {
    if (keepOff_) return false;
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool vlmQtSettingsStore::Commit(std::string* why) {
    if (Sync()) return true;
    // problem_ already holds the reason when writing is off; otherwise WriteProblem looks for one
    // by trying a write.
    if (why) *why = keepOff_ ? problem_ : WriteProblem(file_);
    return false;
}

bool vlmQtSettingsStore::KeyExists(const vlmSettingsKey& key) const {
    if (key.empty()) return true;
    vlmSettingsKey parent(key.begin(), key.end() - 1);
    // Searches the parent's child groups for the last segment. Each beginGroup needs its endGroup,
    // or later paths would be taken relative to this group. A key without values or subkeys is not
    // found, even after CreateKey.
    settings_->beginGroup(Group(parent));
    const bool found = settings_->childGroups().contains(Segment(key.back()));
    settings_->endGroup();
    return found;
}

bool vlmQtSettingsStore::CreateKey(const vlmSettingsKey&) {
    // A group comes into being with its first value.
    return true;
}

bool vlmQtSettingsStore::DeleteKey(const vlmSettingsKey& key) {
    // The empty key is refused because QSettings takes an empty name in remove as everything in
    // the current group, here the whole file.
    if (keepOff_ || key.empty() || !KeyExists(key)) return false;
    settings_->remove(Group(key));
    return true;
}

std::vector<std::string> vlmQtSettingsStore::SubKeys(const vlmSettingsKey& key) const {
    settings_->beginGroup(Group(key));
    const QStringList groups = settings_->childGroups();
    settings_->endGroup();
    std::vector<std::string> names;
    // Groups whose names do not decode are left out.
    for (const QString& group : groups)
        if (auto name = FromSegment(group)) names.push_back(*name);
    return names;
}

std::optional<std::uint32_t> vlmQtSettingsStore::ReadNumber(const vlmSettingsKey& key,
                                                            const std::string& name) const {
    const QVariant v = settings_->value(Path(key, name));
    if (!v.isValid() || v.typeId() == QMetaType::QByteArray) return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    // Accepts signed and unsigned 32-bit values alike: "-1" is returned as 4294967295, while
    // "4294967296" is refused.
    if (!ok || n < INT32_MIN || n > static_cast<qlonglong>(UINT32_MAX)) return std::nullopt;
    return static_cast<std::uint32_t>(n);
}

std::optional<std::string> vlmQtSettingsStore::ReadText(const vlmSettingsKey& key,
                                                        const std::string& name,
                                                        std::size_t maxSize) const {
    const QVariant v = settings_->value(Path(key, name));
    if (!v.isValid() || v.typeId() == QMetaType::QByteArray || v.typeId() == QMetaType::QStringList)
        return std::nullopt;
    const std::string text = v.toString().toStdString();
    // The limit counts a terminator: a maxSize of 5 admits four bytes of UTF-8 text.
    if (text.size() + 1 > maxSize) return std::nullopt;
    return text;
}

std::optional<std::vector<unsigned char>> vlmQtSettingsStore::ReadBytes(const vlmSettingsKey& key,
                                                                        const std::string& name,
                                                                        std::size_t maxSize) const {
    const QVariant v = settings_->value(Path(key, name));
    // Covers a missing value too, since an invalid QVariant has another type.
    if (v.typeId() != QMetaType::QByteArray) return std::nullopt;
    const QByteArray bytes = v.toByteArray();
    if (static_cast<std::size_t>(bytes.size()) > maxSize) return std::nullopt;
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

bool vlmQtSettingsStore::WriteNumber(const vlmSettingsKey& key, const std::string& name,
                                     std::uint32_t value) {
    if (keepOff_) return false;
    // Widened to a 64-bit unsigned number, so values above INT32_MAX are stored as positive
    // decimals that ReadNumber accepts.
    return Put(*settings_, Path(key, name), QVariant::fromValue(static_cast<qulonglong>(value)));
}

bool vlmQtSettingsStore::WriteText(const vlmSettingsKey& key, const std::string& name,
                                   const std::string& value) {
    if (keepOff_) return false;
    return Put(*settings_, Path(key, name), QString::fromStdString(value));
}

bool vlmQtSettingsStore::WriteBytes(const vlmSettingsKey& key, const std::string& name,
                                    const std::vector<unsigned char>& value) {
    if (keepOff_) return false;
    // QByteArray copies the bytes, and its type is what ReadBytes later looks for.
    return Put(*settings_, Path(key, name),
               QByteArray(reinterpret_cast<const char*>(value.data()),
                          static_cast<qsizetype>(value.size())));
}
