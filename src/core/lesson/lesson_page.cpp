/*
 * Builds the lesson's single HTML page and reads a lesson's exercise files. buildLessonPage
 * renders each exercise's modern page, cuts it into sections and stores its style sheets and
 * scripts once through SharedTexts, then writes a JSON data block giving each exercise its name
 * and its pieces, next to the shared texts, for the embedded lesson script to put back together. A
 * SHA-256 hash over the title and every page gives the lesson's id. readLessonExercises resolves
 * each entry, refuses links leading out of the lesson's folder, calls the caller's reader, and
 * stops at the first failure.
 */
#include "core/lesson/lesson_page.h"

#include "core/modern_page.h"
#include "core/modern_page_sections.h"
#include "core/teacher_markup.h"
#include "core/types/quorvane_file.h"
#include "embedded/lesson_page.css.h"
#include "embedded/page_base.css.h"
#include "embedded/lesson_page.js.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

// The texts that several pages share, each held once: a piece of a page is
// either its own text or the number of a shared one.
class SharedTexts
{
public:
    // Returns the text's index in texts(), adding it on first use: the first distinct text gets 0,
    // and two pages of one type that carry the same type style both get that style's number. The
    // piece is a JSON number, while a page's own pieces are strings.
    QJsonValue piece(const QString &text)
    {
        auto found = m_places.constFind(text);
        if (found == m_places.constEnd()) {
            // The new index is the array's size before the append, which keeps m_places and
            // m_texts in step.
            found = m_places.insert(text, int(m_texts.size()));
            m_texts.append(text);
        }
        return *found;
    }
    QJsonArray texts() const { return m_texts; }

private:
    // Each text mapped to its index in m_texts.
    QHash<QString, int> m_places;
    // The shared texts, in order of first use.
    QJsonArray m_texts;
};

// The exercise's name in the lesson: the teacher's title, else its kind.
QString exerciseName(const AnyExercise &exercise)
{
    const QString title = commonOf(exercise).title;
    // A blank title falls back to the display name of the exercise's type.
    if (!modern::isBlank(title))
        return modern::teacherMarkupText(title.simplified());
    return typeInfo(kindOf(exercise)).displayName.toString();
}

// The data block of the lesson: like the pages', every "<" written \u003c so
// that no text can close the element.
QString lessonDataBlock(const QJsonObject &data)
{
    QString json = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
    json.replace(u'<', u"\\u003c"_s);
    return u"<script type=\"application/json\" id=\"lesson-data\">"_s + json + u"</script>"_s;
}

} // namespace

QByteArray buildLessonPage(const Lesson &lesson, const QList<AnyExercise> &exercises, const DeploymentSettings &settings)
{
    using modern::escapeHtml;

    SharedTexts shared;
    QJsonArray entries;
    // The id hashes the title and then every page's bytes in order, so changing an exercise, its
    // place or the title changes it; only the first 16 hex characters (64 bits) are kept.
    QCryptographicHash identity(QCryptographicHash::Sha256);
    identity.addData(lesson.title.toUtf8());
    QString list;
    for (qsizetype n = 0; n < exercises.size(); ++n) {
        const AnyExercise &exercise = exercises[n];
        // The modern style is asked for because pageSections cuts that kind of page.
        const QByteArray page = pageFileBytes(exercise, settings, PageStyle::Modern);
        identity.addData(page);
        modern::PageSections sections;
        QJsonArray pieces;
        if (modern::pageSections(page, &sections)) {
            // Seven pieces in page order: the page's own strings alternate with the numbers of
            // shared texts.
            pieces = QJsonArray{sections.head, shared.piece(sections.sharedStyle), shared.piece(sections.typeStyle),
                                sections.middle, shared.piece(sections.sharedScript), shared.piece(sections.typeScript),
                                sections.tail};
        } else {
            pieces = QJsonArray{QString::fromUtf8(page)}; // never so for a modern page: whole, then
        }
        const QString name = exerciseName(exercise);
        entries.append(QJsonObject{{u"name"_s, name}, {u"pieces"_s, pieces}});
        // data-exercise holds the 0-based index n of this exercise in the data block's
        // "exercises".
        list += u"<li><button type=\"button\" class=\"link\" data-exercise=\"%1\">%2</button>"
                "<span class=\"state\"> — <span class=\"state-text\">à faire</span></span></li>\n"_s
                    .arg(n)
                    .arg(modern::markGreek(name));
    }
    const QString id = QString::fromLatin1(identity.result().toHex().left(16));
    const QJsonObject data{{u"id"_s, id}, {u"texts"_s, shared.texts()}, {u"exercises"_s, entries}};

    // With a blank title, "Séance" names the page in both <title> and the heading; otherwise
    // <title> gets the title as plain text and <h1> gets its markup.
    const bool titled = !modern::isBlank(lesson.title);
    const QString title = titled ? modern::teacherMarkupText(lesson.title.simplified()) : u"Séance"_s;
    QString html;
    html += u"<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"_s
        + escapeHtml(title) + u"</title>\n<style>"_s + embedded::page_base_css + embedded::lesson_page_css + u"</style>\n</head>\n<body>\n"_s;
    html += u"<header class=\"banner\"><p class=\"kind\">Séance</p><h1>"_s
        + (titled ? modern::teacherMarkup(lesson.title) : escapeHtml(title)) + u"</h1></header>\n<main>\n"_s;
    // The lesson's home: the introduction, the student's name, the exercises.
    html += u"<section id=\"home\" aria-labelledby=\"home-heading\">\n"_s;
    if (!modern::isBlank(lesson.introduction))
        html += u"<p class=\"introduction\">"_s + modern::teacherMarkup(lesson.introduction, modern::LineBreaks::AsBreaks)
            + u"</p>\n"_s;
    html += u"<p class=\"name\"><label for=\"student-name\">Votre nom (facultatif)</label>"
            "<input type=\"text\" id=\"student-name\" autocomplete=\"name\" maxlength=\"80\"></p>\n"
            "<h2 id=\"home-heading\" tabindex=\"-1\">Exercices de la séance</h2>\n<ol class=\"exercises\">\n"_s
        + list + u"</ol>\n<p class=\"actions\"><button type=\"button\" id=\"open-first\">Commencer</button>"
                 "<button type=\"button\" id=\"open-summary\" class=\"secondary\">Bilan</button>"
                 "<button type=\"button\" id=\"restart\" class=\"secondary\">Recommencer la séance</button></p>\n"
                 "<noscript><p>Cette séance a besoin de JavaScript\u00a0: activez-le pour faire les exercices.</p></noscript>\n"
                 "</section>\n"_s;
    // One exercise at a time, in a frame of its own.
    html += u"<section id=\"exercise\" aria-labelledby=\"exercise-heading\" hidden>\n"
            "<h2 id=\"exercise-heading\" tabindex=\"-1\"></h2>\n<div id=\"frames\"></div>\n"
            "<nav class=\"steps\" aria-label=\"Exercices\"><button type=\"button\" id=\"previous\">Précédent</button>"
            "<button type=\"button\" id=\"back\" class=\"secondary\">Séance</button>"
            "<button type=\"button\" id=\"next\">Suivant</button></nav>\n</section>\n"_s;
    // The summary, to print or to copy.
    html += u"<section id=\"summary\" aria-labelledby=\"summary-heading\" hidden>\n"
            "<h2 id=\"summary-heading\" tabindex=\"-1\">Bilan</h2>\n<div id=\"summary-text\"></div>\n"
            "<p class=\"actions\"><button type=\"button\" id=\"print\">Imprimer</button>"
            "<button type=\"button\" id=\"copy\" class=\"secondary\">Copier</button>"
            "<button type=\"button\" id=\"summary-back\" class=\"secondary\">Séance</button></p>\n</section>\n"
            "<p id=\"status\" class=\"status\" role=\"status\"></p>\n</main>\n"_s;
    html += u"<footer class=\"credits\"><p>Fait avec Quorvane</p></footer>\n"_s;
    // The data block comes before the inline script, so the element is already in the document
    // when the script runs.
    html += lessonDataBlock(data) + u"\n<script>\n"_s + embedded::lesson_page_js + u"\n</script>\n</body>\n</html>\n"_s;
    return html.toUtf8();
}

bool readLessonExercises(const QString &lessonPath, const Lesson &lesson, const LessonExerciseReader &read,
                         QList<AnyExercise> *exercises, QStringList *paths, QString *error)
{
    // Results are gathered in locals: on failure the caller's lists are left untouched.
    QList<AnyExercise> found;
    QStringList files;
    for (qsizetype n = 0; n < lesson.exercises.size(); ++n) {
        const QString &entry = lesson.exercises[n];
        const QString path = lessonExercisePath(lessonPath, entry);
        // The link check comes first: a file whose real path leads out of the folder is never
        // handed to `read`.
        QString reason = lessonLinkFault(lessonPath, path);
        AnyExercise exercise;
        if (reason.isEmpty() && read(path, &exercise, &reason)) {
            found.append(std::move(exercise));
            files.append(path);
            continue;
        }
        if (error)
            *error = u"exercice %1 («\u00a0%2\u00a0»)\u00a0: %3"_s.arg(n + 1).arg(entry, reason);
        return false;
    }
    *exercises = std::move(found);
    // `paths` is optional; `exercises` is always filled on success.
    if (paths)
        *paths = std::move(files);
    return true;
}

} // namespace qv
