// Points HOME at a fresh temporary folder for the lifetime of the object, so settings and list
// files written by a test never touch the real ones.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

class PrivateHome
{
public:
    PrivateHome() : m_oldHome(qgetenv("HOME")) { qputenv("HOME", m_dir.path().toUtf8()); }
    ~PrivateHome() { qputenv("HOME", m_oldHome); }
    PrivateHome(const PrivateHome &) = delete;
    PrivateHome &operator=(const PrivateHome &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QByteArray m_oldHome;
    QTemporaryDir m_dir;
};
