#pragma once

// quorvane-convert run as the teacher runs it, for the tests whose target
// defines QV_CONVERT (the converter's path): its exit status and what it
// wrote on its two outputs.
#include <QProcess>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>

#ifndef QV_CONVERT
#error "QV_CONVERT names the converter: target_compile_definitions(... QV_CONVERT=\"$<TARGET_FILE:quorvane-convert>\")"
#endif

namespace qv::test {

struct ConvertRun {
    int status = -1; // the exit status; -2 when the converter did not end normally
    QByteArray out;  // its standard output
    QString err;     // its standard error
    QStringList errorLines() const { return err.split(u'\n', Qt::SkipEmptyParts); }
};

// How the converter is started: its environment, its working folder, the
// largest file it may write (RLIMIT_FSIZE; 0 for no limit).
struct ConvertSetting {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString workingDir;
    rlim_t fileSizeLimit = 0;
};

inline ConvertRun convert(const QStringList &args, const ConvertSetting &setting = {})
{
    QProcess p;
    p.setProcessEnvironment(setting.environment);
    if (!setting.workingDir.isEmpty())
        p.setWorkingDirectory(setting.workingDir);
    if (const rlim_t size = setting.fileSizeLimit; size > 0) {
        p.setChildProcessModifier([size] {
            const rlimit limit{size, size};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
        });
    }
    p.start(QStringLiteral(QV_CONVERT), args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace qv::test
