#include "platform/vlmQtShortcutPlatform.h"

#include "lib/clFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

std::optional<std::string> vlmQtShortcutPlatform::DesktopFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) return std::nullopt;
    return folder.toStdString();
}

std::string vlmQtShortcutPlatform::ProgramPath() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath().toStdString();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
}

bool vlmQtShortcutPlatform::WriteLauncher(const std::string& path, const std::string& contents) {
    if (!cl::WriteFileAtomic(path, contents)) return false;
    // Desktops run only launchers marked executable.
    return QFile::setPermissions(QString::fromStdString(path),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                     QFileDevice::ExeOther);
}
