#pragma once

#include "core/deployment_settings.h"
#include "core/modern_page.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace qv {

// A member of a type's entry that the entry must name: it has no default, so
// an entry that leaves it out does not build. It reads as its value (a
// function pointer in it is called as the function).
template <typename T>
class Required
{
public:
    template <typename From>
        requires std::convertible_to<From, T>
    constexpr Required(From &&value)
        : m_value(std::forward<From>(value))
    {
    }
    constexpr operator T() const { return m_value; }
    constexpr const T &operator*() const { return m_value; }
    constexpr const T *operator->() const { return &m_value; }

private:
    T m_value;
};

// A column of a type's rows in the editors' grids: its header, and its width
// in the grid's first design (the columns share the grid's width in proportion).
// A column out of the grid (an explanation, a question's further choices) is
// edited in the edit panel alone; such columns come after the grid's.
struct RowColumn {
    QStringView header;
    int widthTwips = 0;
    bool inGrid = true;
};

// The rows of a record as a table of texts, one list of column values per
// row: what the editors' grids show and edit. A type without rows (the path's
// squares) has no columns.
template <typename Record>
struct RowTable {
    QList<RowColumn> columns;
    QList<QStringList> (*read)(const Record &record) = nullptr;
    // Gives the record as many rows as `rows`, with their values (a value
    // missing there: empty); what a row holds besides its columns is kept.
    void (*write)(Record *record, const QList<QStringList> &rows) = nullptr;
};

namespace detail {
template <typename Member>
struct MemberOf;
template <typename Class, typename Type>
struct MemberOf<Type Class::*> {
    using Owner = Class;
};

template <auto Rows, auto... Fields>
struct RowsByFields {
    using Record = typename MemberOf<decltype(Rows)>::Owner;

    static QList<QStringList> read(const Record &record)
    {
        QList<QStringList> rows;
        rows.reserve(qsizetype(std::size(record.*Rows)));
        for (const auto &row : record.*Rows)
            rows.append(QStringList{row.*Fields...});
        return rows;
    }
    static void write(Record *record, const QList<QStringList> &rows)
    {
        (record->*Rows).resize(rows.size());
        qsizetype r = 0;
        for (auto &row : record->*Rows) {
            const QStringList values = rows.value(r++);
            qsizetype column = 0;
            ((row.*Fields = values.value(column++)), ...);
        }
    }
};
} // namespace detail

// The rows of a record held in its array `Rows`, one column per field of a
// row (`Fields`, in the grid's order), with their headers and widths.
template <auto Rows, auto... Fields>
auto rowsByFields(const RowColumn (&columns)[sizeof...(Fields)])
{
    using Table = detail::RowsByFields<Rows, Fields...>;
    RowTable<typename Table::Record> table;
    table.columns = QList<RowColumn>(std::begin(columns), std::end(columns));
    table.read = &Table::read;
    table.write = &Table::write;
    return table;
}

// A type whose record has no rows.
template <typename Record>
RowTable<Record> noRows()
{
    return {};
}

// A type's classic file, as the program knows it without a record at hand.
struct ClassicFileInfo {
    QStringView extension; // upper case: u".QVD"
    bool utf16 = false;    // the file is UTF-16 text (else 8-bit text or UTF-8)
};

// What the program knows of an exercise type without a record at hand.
struct ExerciseTypeInfo {
    QStringView jsonName;      // its "type" in a JSON record, and the name of its MIME type and icon: u"puzzle"
    QStringView displayName;   // its name in the program's texts: u"Le Puzzle"
    QStringView mimeComment;   // its files' description for the desktop, in English
    QStringView mimeCommentFr; // and in French
    QList<RowColumn> rowColumns; // the columns of its rows, none when it has none
    // Its classic file, none for a type kept in the Quorvane file alone.
    std::optional<ClassicFileInfo> classicFile;
    bool classicPage = false; // whether it has a classic page
};

// The classic file of a type: its extension and encoding, its reader and
// writer, and what of a record it cannot hold.
template <typename Record>
struct ClassicFile {
    Required<QStringView> extension; // upper case: u".QVD"
    Required<bool> utf16;            // the file is UTF-16 text (else 8-bit text)
    Required<Record (*)(const QByteArray &bytes)> parse; // takes any content
    Required<QByteArray (*)(const Record &record)> write;
    // What of the record the file cannot hold besides the common part, one
    // French line each ("11 questions : le fichier classique en garde 10").
    Required<QStringList (*)(const Record &record)> misfits;
};

// The classic page of a type (the page of "Conversion HTML" in its first
// form), built from what its classic file holds.
template <typename Record>
struct ClassicPage {
    Required<QByteArray (*)(const Record &record, const DeploymentSettings &settings)> build;
};

// An exercise type: its names, and what the program does with its record.
// Each type's folder describes its type once, in an overload of
// exerciseType(std::type_identity<Record>), every member named; the list of
// types is AnyExercise (core/types/exercise_types.h), and only the list looks
// into the optional members (a type without a classic file or page names
// std::nullopt).
template <typename Record>
struct ExerciseType {
    Required<QStringView> jsonName;
    Required<QStringView> displayName;
    Required<QStringView> mimeComment;
    Required<QStringView> mimeCommentFr;
    Required<RowTable<Record>> rows;
    std::optional<ClassicFile<Record>> classicFile; // none: kept in the Quorvane file alone
    std::optional<ClassicPage<Record>> classicPage;
    Required<QByteArray (*)(const Record &record, const DeploymentSettings &settings, const ModernPageOptions &options)>
        buildModernPage;
    Required<QStringList (*)(const Record &record)> check; // what would trip a student, one line each
    Required<QJsonObject (*)(const Record &record)> toJson;
    Required<bool (*)(const QJsonObject &json, Record *record, QString *error)> fromJson;
    // Its content in a Quorvane exercise file: the members after the common
    // ones, in their order (only what the teacher filled), their names, and
    // their strict reading (the common part aside).
    Required<QList<std::pair<QString, QJsonValue>> (*)(const Record &record)> toNative;
    Required<QList<QStringView>> nativeKeys;
    Required<QList<QStringView>> nativeItemKeys; // the members of an item, in their order
    Required<bool (*)(const QJsonObject &json, Record *record, QString *error)> fromNative;
    Required<QStringList (*)(const Record &record)> texts; // every text the teacher wrote, in the editor's order
    // Where texts()[n] is, as the editor names it: "Ligne 3, réponse".
    Required<QString (*)(const Record &record, qsizetype n)> textPlace;

    ExerciseTypeInfo info() const
    {
        ExerciseTypeInfo info{jsonName, displayName, mimeComment, mimeCommentFr, rows->columns, std::nullopt, classicPage.has_value()};
        if (classicFile)
            info.classicFile = ClassicFileInfo{classicFile->extension, classicFile->utf16};
        return info;
    }
};

} // namespace qv
