// Failing writes without root: while a FileSizeLimit lives, no file of this process can grow
// past the given size. SIGXFSZ is ignored meanwhile, so the write that would pass the limit
// fails with EFBIG ("File too large") as on a full disk instead of ending the process.
#pragma once

#include <QtGlobal>
#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = rlim_t(bytes);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};
