// Reads back a PDF that Qt's PDF engine wrote: the number of pages and the
// text of each text object (one drawn string each), through the fonts'
// ToUnicode maps. Enough of the format to check what the chart drew.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace chartlog::test {

// Pages counts page dictionaries; Texts holds one string per text object, in ascending object
// number.
struct PdfContent {
    int Pages = 0;
    QStringList Texts;
};

namespace pdfdetail {

inline QByteArray Inflate(const QByteArray& data) {
    // qUncompress wants the expected size in front; it grows past it.
    QByteArray framed(4, '\0');
    // Eight times the compressed size is the guessed length, stored big-endian in the four prefix
    // bytes; 300 bytes give 2400, that is 00 00 09 60.
    const auto n = static_cast<quint32>(data.size() * 8);
    for (int i = 0; i < 4; ++i) framed[i] = static_cast<char>(n >> (24 - 8 * i));
    return qUncompress(framed + data);
}

// Object number -> (dictionary, stream data, inflated when compressed).
struct Object {
    QByteArray Dict;
    QByteArray Stream;
};

inline QMap<int, Object> Objects(const QByteArray& pdf) {
    QMap<int, Object> out;
    // Matches generation-0 headers only; a body runs to the next endobj, or to the end of the file
    // when none follows.
    static const QRegularExpression start(QStringLiteral("(\\d+) 0 obj"));
    // fromLatin1 maps each byte to one character, so match offsets are byte offsets into pdf as
    // well.
    auto it = start.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype from = m.capturedEnd();
        const qsizetype end = pdf.indexOf("endobj", from);
        const QByteArray body = pdf.mid(from, end < 0 ? -1 : end - from);
        Object o;
        const qsizetype s = body.indexOf("stream");
        o.Dict = s < 0 ? body : body.left(s);
        if (s >= 0) {
            // Skips the keyword and the one end-of-line that precedes the data.
            qsizetype d = s + 6;
            if (body.mid(d, 2) == "\r\n")
                d += 2;
            else if (body.mid(d, 1) == "\n")
                d += 1;
            // The last endstream is used so that those letters inside binary data do not cut the
            // stream short.
            const qsizetype e = body.lastIndexOf("endstream");
            o.Stream = body.mid(d, e - d);
            // Only FlateDecode is undone; streams with other filters keep their raw bytes.
            if (o.Dict.contains("/FlateDecode")) o.Stream = Inflate(o.Stream);
        }
        // A later object with the same number replaces the earlier one.
        out.insert(m.captured(1).toInt(), o);
    }
    return out;
}

// Glyph code -> text, from a ToUnicode CMap.
inline QMap<int, QString> CMap(const QByteArray& cmap) {
    QMap<int, QString> out;
    auto hex = [](const QString& h) { return h.toInt(nullptr, 16); };
    // Reads only ranges written as <first> <last> [<a> <b> ...], giving each listed value to the
    // next code from first on; the last bound is not checked. For example, <0003> <0004> [<0041>
    // <0042>] maps 3 to U+0041 and 4 to U+0042. Single-code entries and ranges with one
    // destination are not read.
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]+)>"));
    auto ranges = range.globalMatch(QString::fromLatin1(cmap));
    while (ranges.hasNext()) {
        const auto m = ranges.next();
        int c = hex(m.captured(1));
        auto codes = code.globalMatch(m.captured(3));
        while (codes.hasNext()) out[c++] = QChar(hex(codes.next().captured(1)));
    }
    return out;
}

}  // namespace pdfdetail

inline PdfContent ReadPdf(const QByteArray& pdf) {
    using namespace pdfdetail;
    PdfContent c;
    const QMap<int, Object> objects = Objects(pdf);
    // The lookahead keeps the page tree node, /Type /Pages, from counting as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Font resource entries such as /F7 12 0 R, in any dictionary; the object named supplies the
    // ToUnicode reference.
    static const QRegularExpression fontRef(QStringLiteral("/(F\\d+)\\s+(\\d+) 0 R"));
    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode\\s+(\\d+) 0 R"));
    // Resource name to code map; when a name appears in several dictionaries, the last one read
    // wins.
    QMap<QString, QMap<int, QString>> fonts;
    for (const Object& o : objects) {
        const QString dict = QString::fromLatin1(o.Dict);
        if (page.match(dict).hasMatch()) ++c.Pages;
        auto refs = fontRef.globalMatch(dict);
        while (refs.hasNext()) {
            const auto m = refs.next();
            // value() returns an empty Object for an unknown number, which then simply fails to
            // match.
            const auto font =
                toUnicode.match(QString::fromLatin1(objects.value(m.captured(2).toInt()).Dict));
            if (font.hasMatch())
                fonts[m.captured(1)] = CMap(objects.value(font.captured(1).toInt()).Stream);
        }
    }
    // Non-greedy and across lines, so each BT…ET text object is its own block.
    static const QRegularExpression block(QStringLiteral("BT(.*?)ET"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Only Tf font selections and hex strings shown with Tj are read; literal strings and TJ
    // arrays add nothing.
    static const QRegularExpression token(
        QStringLiteral("/(F\\d+)\\s+[\\d.]+\\s+Tf|<([0-9A-Fa-f]+)>\\s*Tj"));
    for (const Object& o : objects) {
        // A quick skip for streams without text; any stream that contains the letters still goes
        // through the match.
        if (!o.Stream.contains("BT")) continue;
        auto blocks = block.globalMatch(QString::fromLatin1(o.Stream));
        while (blocks.hasNext()) {
            // The font starts empty in each block, so a Tj decodes only after a Tf in the same
            // block.
            QString text, font;
            auto tokens = token.globalMatch(blocks.next().captured(1));
            while (tokens.hasNext()) {
                const auto t = tokens.next();
                if (!t.captured(1).isEmpty()) {
                    font = t.captured(1);
                    continue;
                }
                const QString glyphs = t.captured(2);
                // Codes are read as four hex digits each, and trailing digits are dropped;
                // <00030004> gives codes 3 and 4. An unmapped code adds nothing.
                for (qsizetype i = 0; i + 4 <= glyphs.size(); i += 4)
                    text += fonts.value(font).value(glyphs.mid(i, 4).toInt(nullptr, 16));
            }
            // A block without decodable text still adds an empty string.
            c.Texts << text;
        }
    }
    return c;
}

}  // namespace chartlog::test
