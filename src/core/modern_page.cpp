/*
 * Builds the self-contained UTF-8 HTML page shared by all exercise types, and cuts such a page
 * back into its sections. escapeHtml, markGreek and langAttribute turn teacher text into markup,
 * and markGreek marks Greek runs for polytonic fonts. buildModernPage puts together the head,
 * shared and type style, banner, main content, credits, JSON data block and scripts in a fixed
 * order. pageSections finds the pieces again by the exact strings that buildModernPage writes, so
 * any change to that layout or to the shared style and script must be made in both.
 */
#include "core/modern_page.h"
#include "core/modern_page_sections.h"

#include <QJsonDocument>

#include <algorithm>

#include "core/scorm_script.h"
#include "core/teacher_preferences.h"
#include "core/teacher_markup.h"
#include "embedded/answer_compare.js.h"
#include "embedded/modern_page.css.h"
#include "embedded/page_base.css.h"
#include "embedded/modern_page.js.h"

using namespace Qt::StringLiterals;

namespace qv::modern {

namespace {

// Greek and Coptic plus Greek Extended, minus two code points of the first block, which therefore
// count as non-letters and neither start nor extend a run.
bool isGreekLetter(char32_t c)
{
    return (c >= 0x0370 && c <= 0x03FF && c != 0x037E && c != 0x0387) || (c >= 0x1F00 && c <= 0x1FFF);
}

// Combining Diacritical Marks and its Supplement; in markGreek a mark only extends a run after the
// run's first letter.
bool isCombiningMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF);
}

bool isLetterOrDigit(char32_t c)
{
    return QChar::isLetterOrNumber(c);
}

// Fixed French markup; the time starts at 00:00:00 and the visible label is hidden text for screen
// readers.
QString chronometerMarkup()
{
    return u"<p class=\"chrono\"><span class=\"visually-hidden\">Chronomètre\u00a0:</span>"
           "<span id=\"chrono-time\" role=\"timer\">00:00:00</span>"
           "<button type=\"button\" id=\"chrono-button\" class=\"secondary\">Initialisation du chronomètre</button></p>"_s;
}

// What the teacher gave (links, names, school), and a small line with the
// product's name; the settings come without their built-in texts.
QString creditsMarkup(const DeploymentSettings &settings, int linkCount)
{
    // Only the first linkCount entries are looked at, and skipped ones still use up a place: with
    // linkCount 4 and entry 0 blank, at most three links show.
    QString links;
    for (int k = 0; k < linkCount && k < int(settings.links.size()); ++k) {
        const SiteLink &link = settings.links[k];
        if (link.target.trimmed().isEmpty() || link.label.trimmed().isEmpty())
            continue;
        // The " | " separator goes only between links actually kept, never before the first.
        if (!links.isEmpty())
            links += u" | "_s;
        links += u"<a href=\""_s + escapeHtml(link.target.trimmed()) + u"\">"_s + markGreek(link.label) + u"</a>"_s;
    }
    QString authors;
    for (const Author &author : settings.authors) {
        if (author.name.trimmed().isEmpty())
            continue;
        if (!authors.isEmpty())
            authors += u" – "_s;
        // An author with a mail address becomes a mailto link, otherwise plain Greek-marked text.
        authors += author.mail.trimmed().isEmpty()
            ? markGreek(author.name)
            : u"<a href=\"mailto:"_s + escapeHtml(author.mail.trimmed()) + u"\">"_s + markGreek(author.name) + u"</a>"_s;
    }
    // The institution follows the authors after a comma, or stands alone when no author has a
    // name.
    if (!settings.institution.trimmed().isEmpty())
        authors += (authors.isEmpty() ? QString() : u", "_s) + markGreek(settings.institution);
    QString credits = u"<footer class=\"credits\">"_s;
    if (!links.isEmpty())
        credits += u"<p>"_s + links + u"</p>"_s;
    if (!authors.isEmpty())
        credits += u"<p>"_s + authors + u"</p>"_s;
    // Always present, so the footer is never empty.
    credits += u"<p class=\"product\">Fait avec Quorvane</p></footer>"_s;
    return credits;
}

} // namespace

QJsonObject optionsData(const PageOptions &options)
{
    // passMark is clamped into 0–100: 150 becomes 100 and -5 becomes 0.
    return QJsonObject{{u"shuffle"_s, options.shuffle},
                       {u"retry"_s, options.retry},
                       {u"solution"_s, options.solution},
                       {u"comparison"_s, text::comparisonName(options.comparison)},
                       {u"passMark"_s, std::clamp(options.passMark, 0, 100)},
                       {u"letterHints"_s, options.letterHints}};
}

QString escapeHtml(const QString &text)
{
    QString escaped;
    // About one character in eight is assumed to grow, so common text needs no reallocation.
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': escaped += u"&amp;"_s; break;
        case u'<': escaped += u"&lt;"_s; break;
        case u'>': escaped += u"&gt;"_s; break;
        case u'"': escaped += u"&quot;"_s; break;
        case u'\'': escaped += u"&#39;"_s; break;
        default: escaped += c;
        }
    }
    return escaped;
}

bool hasGreek(const QString &text)
{
    // Converting to UCS-4 first lets characters stored as surrogate pairs be tested as single code
    // points.
    for (const char32_t c : text.toUcs4())
        if (isGreekLetter(c))
            return true;
    return false;
}

QString markGreek(const QString &text)
{
    // Code points, not UTF-16 units, so indexes i, end and plainStart count characters.
    const QList<uint> chars = text.toUcs4();
    const qsizetype n = chars.size();
    QString out;
    out.reserve(text.size() + 32);
    // Not QString::fromUcs4, which drops a U+FEFF it takes for a byte-order mark.
    const auto piece = [&](qsizetype from, qsizetype to) {
        QString text;
        for (qsizetype k = from; k < to; ++k)
            text += QStringView(QChar::fromUcs4(chars[k]));
        return text;
    };
    // plainStart marks the start of text not yet written, i the next character to test.
    qsizetype i = 0;
    qsizetype plainStart = 0;
    while (i < n) {
        if (!isGreekLetter(chars[i])) {
            ++i;
            continue;
        }
        // A run starts at a Greek letter and ends after the last Greek letter
        // (or its marks) reached without crossing a letter or digit of another script.
        qsizetype end = i;
        // Spaces and punctuation are crossed without ending the run, but only Greek letters and
        // their marks move end. Trace "abc αβ, γ d": the run starts at α, takes ", " and γ, stops
        // at d, so "αβ, γ" is wrapped and the space before d stays outside.
        for (qsizetype j = i; j < n; ++j) {
            const char32_t c = chars[j];
            if (isGreekLetter(c) || (isCombiningMark(c) && j > i))
                end = j + 1;
            else if (isLetterOrDigit(c) && !isCombiningMark(c))
                break;
        }
        // The plain text before the run is escaped on its own, so escaping never splits a span.
        out += escapeHtml(piece(plainStart, i));
        out += u"<span lang=\"grc\">"_s + escapeHtml(piece(i, end)) + u"</span>"_s;
        // Scanning resumes right after the last Greek letter, leaving trailing spaces and
        // punctuation outside the span.
        i = end;
        plainStart = end;
    }
    out += escapeHtml(piece(plainStart, n));
    return out;
}

QString langAttribute(const QString &text)
{
    // A single Latin or other non-Greek letter returns at once with no attribute; digits, spaces
    // and punctuation are ignored. "λόγος 2" gets lang="grc", "λόγος a" gets nothing.
    bool greek = false;
    for (const char32_t c : text.toUcs4()) {
        if (isGreekLetter(c))
            greek = true;
        else if (QChar::isLetter(c) && !isCombiningMark(c))
            return QString();
    }
    return greek ? u" lang=\"grc\""_s : QString();
}

QString dataBlock(const QJsonObject &data)
{
    QString json = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
    json.replace(u'<', u"\\u003c"_s);
    return u"<script type=\"application/json\" id=\"exercise-data\">"_s + json + u"</script>"_s;
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

QByteArray buildModernPage(const PageParts &parts, const DeploymentSettings &given, const ModernPageOptions &options)
{
    // A copy without built-in texts, used for the subtitle and the credits.
    const DeploymentSettings settings = withoutBuiltInTexts(given);
    // One test picks the source of both the <title> and the <h1>.
    const bool titled = !isBlank(parts.common.title);
    QString page;
    page.reserve(16384 + parts.body.size() + parts.script.size());
    page += u"<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>"_s;
    // The <title> takes the title's plain text (markup removed, spaces simplified) and then
    // escapes it; without a title it uses the kind of exercise.
    page += titled ? escapeHtml(teacherMarkupText(parts.common.title.simplified()))
                   : escapeHtml(u"Quorvane – "_s + parts.heading);
    page += u"</title>\n<style>"_s;
    // The type's rules come last so they override the shared ones; pageSections depends on this
    // order.
    page += embedded::page_base_css + embedded::modern_page_css + parts.css;
    page += u"</style>\n</head>\n<body>\n<header class=\"banner\">"_s;
    // The product's name appears in the banner only when the teacher gave no title.
    if (!titled)
        page += u"<p class=\"product\">Quorvane</p>"_s;
    if (!settings.subtitle.trimmed().isEmpty())
        page += u"<p class=\"subtitle\">"_s + markGreek(settings.subtitle) + u"</p>"_s;
    page += u"<h1>"_s + (titled ? teacherMarkup(parts.common.title) : escapeHtml(parts.heading)) + u"</h1>"_s;
    if (!isBlank(parts.common.instructions))
        page += u"<p class=\"instructions\">"_s + teacherMarkup(parts.common.instructions, LineBreaks::AsBreaks)
            + u"</p>"_s;
    page += u"</header>\n<main>\n"_s;
    if (parts.chronometer)
        page += chronometerMarkup() + u'\n';
    page += parts.body;
    page += u"\n<p id=\"status\" class=\"status\" role=\"status\"></p>\n</main>\n"_s;
    page += creditsMarkup(settings, parts.linkCount) + u'\n';
    // Copies, so the caller's data and options stay unchanged.
    QJsonObject data = parts.data;
    PageOptions pageOptions = parts.common.options;
    // Printed sheets never shuffle, whatever the teacher chose, so a worksheet and its answer key
    // line up.
    if (options.printedAs != PrintedAs::Page)
        pageOptions.shuffle = false;
    data.insert(u"options"_s, optionsData(pageOptions));
    // A sheet to print has every item built at once (a long page builds the
    // ones out of sight a little later).
    if (options.printedAs != PrintedAs::Page)
        data.insert(u"printed"_s, true);
    if (options.printedAs == PrintedAs::AnswerKey)
        data.insert(u"answerKey"_s, true);
    // The data block comes before the script that reads it, and its closing </script> is the one
    // pageSections looks for.
    page += dataBlock(data) + u"\n<script>\n"_s;
    // The comparison of answers after the shared script, whose "use strict"
    // opens the element, and before the type's script, which uses it.
    page += embedded::modern_page_js + u'\n' + embedded::answer_compare_js + u'\n' + parts.script;
    // The SCORM script goes after the type's script, so pageSections counts it as part of
    // typeScript.
    if (options.scorm)
        page += u'\n' + scormScript();
    page += u"\n</script>\n</body>\n</html>\n"_s;
    return page.toUtf8();
}

bool pageSections(const QByteArray &bytes, PageSections *sections)
{
    // The teacher's texts are escaped (no "<" of theirs anywhere), so the
    // first <style>, the first </script> after the data block's start and the
    // last </script> are the page's own.
    const QString page = QString::fromUtf8(bytes);
    const QString sharedStyle = embedded::page_base_css + embedded::modern_page_css;
    const QString sharedScript = embedded::modern_page_js + u'\n' + embedded::answer_compare_js + u'\n';
    const QString styleOpen = u"<style>"_s;
    const QString dataOpen = u"<script type=\"application/json\" id=\"exercise-data\">"_s;
    const QString scriptOpen = u"</script>\n<script>\n"_s;
    const QString scriptClose = u"\n</script>\n</body>"_s;
    // Each search starts from the previous find; the end uses the last "\n</script>\n</body>", so
    // script text that contains the same string cannot cut the page short.
    const qsizetype style = page.indexOf(styleOpen);
    const qsizetype styleEnd = page.indexOf(u"</style>"_s, style);
    const qsizetype data = page.indexOf(dataOpen, styleEnd);
    const qsizetype script = page.indexOf(scriptOpen, data);
    const qsizetype scriptEnd = page.lastIndexOf(scriptClose);
    // Any piece missing, or the end before the script's start, means the bytes are not a page of
    // this builder.
    if (style < 0 || styleEnd < 0 || data < 0 || script < 0 || scriptEnd < script)
        return false;
    const qsizetype styleStart = style + styleOpen.size();
    const qsizetype scriptStart = script + scriptOpen.size();
    const QStringView styleText = QStringView(page).sliced(styleStart, styleEnd - styleStart);
    const QStringView scriptText = QStringView(page).sliced(scriptStart, scriptEnd - scriptStart);
    // The shared pieces must match exactly what this build compiles in; a page made with different
    // shared text is refused.
    if (!styleText.startsWith(sharedStyle) || !scriptText.startsWith(sharedScript))
        return false;
    // head ends with "<style>", middle runs from "</style>" through "<script>\n", and tail starts
    // at "\n</script>", so joining the seven pieces gives back the page.
    sections->head = page.first(styleStart);
    sections->sharedStyle = sharedStyle;
    sections->typeStyle = styleText.sliced(sharedStyle.size()).toString();
    sections->middle = page.sliced(styleEnd, scriptStart - styleEnd);
    sections->sharedScript = sharedScript;
    sections->typeScript = scriptText.sliced(sharedScript.size()).toString();
    sections->tail = page.sliced(scriptEnd);
    return true;
}

} // namespace qv::modern
