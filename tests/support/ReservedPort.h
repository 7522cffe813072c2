#pragma once
// A port, free for UDP and TCP, for a peer that another process binds later
// (the chatlet's own ports). A port merely found free and let go races with
// every socket bound to port 0 meanwhile, in this test and in the tests
// running beside it. This one lies outside the system's range of automatic
// ports, so no such socket can take it, and a lock on its byte of a shared
// lock file keeps it this process's own until the process ends, so no other
// test picks it.
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QUdpSocket>

#include <fcntl.h>
#include <unistd.h>

inline quint16 ReservedPort() {
    static QSet<quint16> mine;
    static const int lockFile =
        ::open(QFile::encodeName(QDir::tempPath() + QStringLiteral("/codvantor-test-ports.lock")).constData(),
               O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // The automatic range begins here; the ports from 10000 up to it are ours.
    int first = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly))
        first = qMax(11000, range.readAll().simplified().split(' ').value(0).toInt());
    const int span = first - 10000;
    const int start = int(::getpid()) * 7919;
    for (int i = 0; i < span; ++i) {
        const quint16 port = quint16(10000 + (start + i) % span);
        if (mine.contains(port)) continue;
        struct flock byte {};
        byte.l_type = F_WRLCK;
        byte.l_whence = SEEK_SET;
        byte.l_start = port;
        byte.l_len = 1;
        if (lockFile < 0 || ::fcntl(lockFile, F_SETLK, &byte) != 0) continue;
        mine.insert(port); // locked for the rest of the process, used or not
        QUdpSocket udp;
        QTcpServer tcp;
        if (udp.bind(QHostAddress::AnyIPv4, port) && tcp.listen(QHostAddress::AnyIPv4, port)) return port;
    }
    return 0;
}
