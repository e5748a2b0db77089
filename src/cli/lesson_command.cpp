// quorvane-convert lesson: the page of a lesson, its exercises in one file.
#include "cli/command_line.h"
#include "core/lesson/lesson_file.h"
#include "core/lesson/lesson_page.h"
#include "core/printing/worksheet_pdf.h"
#include "core/text/file_io.h"

#include <QFileInfo>
#include <QSet>

namespace qv::cli {

namespace {

int lessonUsage()
{
    // Only this command's usage line, not that of every command.
    err() << "usage: quorvane-convert lesson [--settings FICHIER] [--pdf] SÉANCE [-o PAGE.html]" << Qt::endl;
    return 2;
}

} // namespace

int runLesson(const QStringList &args)
{
    Arguments parsed;
    if (!parseArguments(args, {QStringLiteral("--settings"), QStringLiteral("-o")}, &parsed, {QStringLiteral("--pdf")})
        || parsed.named.size() != 1)
        return lessonUsage();
    const bool pdf = parsed.flags.contains(QStringLiteral("--pdf"));
    const QString settingsPath = parsed.values.value(QStringLiteral("--settings"));
    const QString lessonPath = parsed.named.first();
    const QFileInfo lessonInfo(lessonPath);
    // Without -o, the page goes beside the lesson under its base name: "a/s1.xyz" gives
    // "a/s1.html".
    const QString output = parsed.values.contains(QStringLiteral("-o"))
        ? parsed.values.value(QStringLiteral("-o"))
        : inFolder(lessonInfo.path(), lessonInfo.completeBaseName() + QStringLiteral(".html"));
    // Reached only by "-o" given an empty value.
    if (output.isEmpty())
        return lessonUsage();

    // Without the programs that print and join the sheets nothing is
    // written: the teacher asked for the sheets too.
    QString chromium;
    QString pdfunite;
    // The programs are looked up before the settings or the lesson are read, so a missing program
    // stops the run before any file is touched.
    if (pdf) {
        chromium = printing::findChromium();
        if (chromium.isEmpty()) {
            fail(QString(), printing::noChromiumReason());
            return 1;
        }
        pdfunite = printing::findPdfUnite();
        if (pdfunite.isEmpty()) {
            fail(QString(), printing::noPdfUniteReason());
            return 1;
        }
    }

    DeploymentSettings settings;
    if (!loadSettings(settingsPath, &settings))
        return 1;

    Lesson lesson;
    QList<AnyExercise> exercises;
    QStringList paths;
    QSet<QString> read;
    if (!readWholeLesson(lessonPath, settingsPath, &lesson, &exercises, &paths, &read))
        return 1;
    QString reason;
    // Every clash is checked before the page is written, so a refused run leaves no file behind.
    if (read.contains(canonical(output))) {
        fail(output, QStringLiteral("la page remplacerait la séance ou un de ses fichiers"));
        return 1;
    }
    const printing::SheetFiles sheets = printing::sheetFilesBeside(output);
    // The sheet paths matter only with --pdf, but are checked before the page, so a clash writes
    // nothing.
    if (pdf && (read.contains(canonical(sheets.worksheet)) || read.contains(canonical(sheets.answerKey)))) {
        fail(output, QStringLiteral("les fiches en PDF remplaceraient la séance ou un de ses fichiers"));
        return 1;
    }
    if (!text::writeFileBytes(output, buildLessonPage(lesson, exercises, settings), &reason,
                              text::Durability::Unsynced)) {
        fail(output, reason);
        return 1;
    }
    // If the sheets fail, the page already written stays, and the exit status is still 1.
    if (pdf) {
        QString failedFile;
        if (!printing::writeLessonSheets(exercises, settings, chromium, pdfunite, sheets, &failedFile, &reason)) {
            // With no file named by the printer, the message is about the lesson.
            fail(failedFile.isEmpty() ? lessonPath : failedFile, reason);
            return 1;
        }
    }
    return 0;
}

} // namespace qv::cli
