#include "shell/vlmSingleInstance.h"

#include <QLocalSocket>
#include <pwd.h>
#include <unistd.h>

QString vlmSingleInstance::LockName() {
    QString login = qEnvironmentVariable("USER");
    if (login.isEmpty()) {
        if (const passwd* entry = getpwuid(getuid()))
            login = QString::fromLocal8Bit(entry->pw_name);
    }
    return "QLN440-" + login;
}

vlmSingleInstance::vlmSingleInstance(QString name) : name_(std::move(name)) {}

bool vlmSingleInstance::AnotherIsRunning() {
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(500)) {
        probe.write("activate\n");
        probe.waitForBytesWritten(500);
        probe.disconnectFromServer();
        return true;
    }
    // Nobody answers: a socket left by a copy that crashed is stale.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name_)) return false;
    QObject::connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            if (activate_) activate_();
        }
    });
    return false;
}
