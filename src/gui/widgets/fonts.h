#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <QStringList>

namespace qv::ui {

// The windows' fonts are those of the original program (Times New Roman,
// Arial, MS Sans Serif). Where a family is not installed (on Linux, as a
// rule), the first installed one of the metric-compatible and common
// families of the same kind takes its place. Qt would find a replacement by
// itself, but only after a search through fontconfig for every font asked
// for, which costs a visible part of the start-up.
inline QStringList familiesFor(const QString &family, QFont::StyleHint hint)
{
    static QHash<QString, QStringList> known;
    if (const auto found = known.constFind(family); found != known.constEnd())
        return *found;
    QStringList families{family};
    if (hint == QFont::Serif)
        families << QStringLiteral("Liberation Serif") << QStringLiteral("Tinos") << QStringLiteral("DejaVu Serif")
                 << QStringLiteral("Noto Serif");
    else
        families << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo") << QStringLiteral("DejaVu Sans")
                 << QStringLiteral("Noto Sans");
    // The installed families, as listed (hasFamily would also ask fontconfig
    // for aliases, which costs more than the search it spares).
    static const QStringList installed = QFontDatabase::families();
    for (const QString &candidate : std::as_const(families)) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            families = QStringList{candidate};
            break;
        }
    }
    return *known.insert(family, families);
}

inline QFont namedFont(const QString &family, QFont::StyleHint hint, qreal points, bool bold, bool italic = false)
{
    QFont f(family);
    f.setFamilies(familiesFor(family, hint));
    f.setStyleHint(hint);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Times New Roman, as most captions of the windows.
inline QFont times(qreal points, bool bold, bool italic = false)
{
    return namedFont(QStringLiteral("Times New Roman"), QFont::Serif, points, bold, italic);
}

} // namespace qv::ui
