// A print system of the test's own: a cupsd whose configuration, socket,
// spool and logs lie in a temporary folder of the test, started and stopped
// by it, and the test process's print system while it runs. Never the
// machine's scheduler.
#ifndef KELPA_TESTS_PRINTING_PRIVATECUPS_H
#define KELPA_TESTS_PRINTING_PRIVATECUPS_H

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace printtest {

class PrivateCups {
public:
    // Starts the scheduler and points this process (and the programs it
    // starts) at it; Running() says whether it came up, and if not,
    // WhyNot() says why.
    PrivateCups();
    // Stops it and points the process back at a print system that cannot
    // exist.
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool Running() const { return m_nPid > 0; }
    const std::string& WhyNot() const { return m_strWhyNot; }
    QString Socket() const;

    // Adds a queue of a printer that takes A4 (its default) and Letter,
    // enabled and accepting jobs, and never prints anything. Empty on
    // success, otherwise what the tool said.
    std::string AddQueue(const QString& strName);
    // Runs one of the print system's tools on it (cupsreject, cupsdisable).
    std::string RunTool(const QString& strTool, const QStringList& args);

    // SIGSTOP and SIGCONT: a scheduler that takes connections and answers
    // nothing, and the same answering again.
    void Pause();
    void Resume();

    // The ids of the jobs of queue strQueue that the scheduler holds, in
    // any state, oldest first.
    std::vector<int> Jobs(const QString& strQueue) const;
    // Attribute pszName of job nJob as text (a keyword, a name, a number);
    // empty when the job has none.
    QString JobAttribute(int nJob, const char* pszName) const;

    // The document of job nJob as the scheduler spooled it.
    QByteArray JobDocument(int nJob) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_pCupsd;
    qint64 m_nPid = 0;
    bool m_bPaused = false;
    std::string m_strWhyNot;
};

// Skips the test where this machine cannot run a private scheduler.
#define SKIP_WITHOUT_PRIVATE_CUPS(cups)                                        \
    do {                                                                       \
        if (!(cups).Running())                                                 \
            GTEST_SKIP() << "no private print system: " << (cups).WhyNot();    \
    } while (false)

}  // namespace printtest

#endif
