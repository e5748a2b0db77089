#pragma once

#include <QChar>
#include <QJsonObject>
#include <QString>

namespace qv::test {

// Reads HTML made by modern::teacherMarkup into *shown, the text it shows,
// each <br> as `br`; or returns false, with *why, at the first thing that is
// not one of the elements b, i, u, em, strong, sup, sub, br and
// <span lang="grc"> (never one inside another), well nested and all closed,
// one of the escapes &amp; &lt; &gt; &quot; &#39;, or a character a page may
// hold as text (no raw ">" and no carriage return either). Shared by the
// tests and the fuzz target of the teacher's markup.
bool shownTextOfMarkup(const QString &html, QChar br, QString *shown, QString *why);

// The data block that a modern page's script reads (its
// <script type="application/json" id="exercise-data">), parsed; empty when
// the page has none.
QJsonObject pageData(const QString &page);

} // namespace qv::test
