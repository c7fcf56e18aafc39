/*
 * Reads and writes report templates as XML: a root element carrying a format version, then Page,
 * Band and object elements whose settings are all attributes. serialize and save walk the model
 * top-down. They write page and band attributes mostly in full, but leave out object attributes
 * equal to a default-constructed object's values. load and parse hand the bytes to Reader, which
 * descends in the same order and rejects unknown elements or attributes, malformed values, an
 * unknown version and any element after the root. Every failure throws ReportError naming the
 * file, and for damage also the line.
 */
#include "ReportTemplateFile.h"

#include "ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Name of the root element; read() treats a file with any other root as not a template.
const QString kRoot = QStringLiteral("KalmiraReport");
// Written into the root's version attribute. read() accepts only this exact text, so a file with
// no version or another value is refused.
const QString kFormatVersion = QStringLiteral("1");

// ---------------------------------------------------------------- writing

QString numberText(double value)
{
    return QString::number(value, 'g', 12);
}

QString colorText(const QColor &color)
{
    // Opaque colours are written as #RRGGBB and others with alpha first as #AARRGGBB, so pure red
    // at alpha 128 gives "#80ff0000". Both forms start with '#', as color() in the reader
    // requires.
    return color.alpha() == 255 ? color.name(QColor::HexRgb) : color.name(QColor::HexArgb);
}

QString frameSides(const ReportFrame &frame)
{
    // Letters come in the fixed order L, T, R, B. The result is empty when no side is on, which is
    // why writeObject writes the attribute only when any() holds.
    QString sides;
    if (frame.left) sides += QLatin1Char('L');
    if (frame.top) sides += QLatin1Char('T');
    if (frame.right) sides += QLatin1Char('R');
    if (frame.bottom) sides += QLatin1Char('B');
    return sides;
}

const char *alignName(ReportHAlign align)
{
    // Each name switch here sends the default value through its default branch; the reader accepts
    // exactly these spellings.
    switch (align) {
    case ReportHAlign::Center: return "center";
    case ReportHAlign::Right: return "right";
    default: return "left";
    }
}

const char *valignName(ReportVAlign align)
{
    switch (align) {
    case ReportVAlign::Center: return "center";
    case ReportVAlign::Bottom: return "bottom";
    default: return "top";
    }
}

const char *stretchName(ReportStretch stretch)
{
    switch (stretch) {
    case ReportStretch::Grow: return "grow";
    case ReportStretch::Band: return "band";
    default: return "none";
    }
}

const char *barcodeName(ReportBarcodeType type)
{
    switch (type) {
    case ReportBarcodeType::Code128: return "code128";
    case ReportBarcodeType::QrCode: return "qr";
    default: return "ean13";
    }
}

const char *objectElement(ReportObjectType type)
{
    switch (type) {
    case ReportObjectType::Line: return "Line";
    case ReportObjectType::Rect: return "Rect";
    case ReportObjectType::Picture: return "Picture";
    case ReportObjectType::Barcode: return "Barcode";
    default: return "Text";
    }
}

void writeObject(QXmlStreamWriter &xml, const ReportObject &o)
{
    // A default-constructed object. Attributes equal to its values are left out, and the reader
    // falls back to the same defaults, so a skipped attribute reads back unchanged.
    static const ReportObject d;
    xml.writeStartElement(QString::fromLatin1(objectElement(o.type)));
    xml.writeAttribute(QStringLiteral("name"), o.name);
    // Position and size are always written, even when zero.
    xml.writeAttribute(QStringLiteral("x"), numberText(o.rect.x()));
    xml.writeAttribute(QStringLiteral("y"), numberText(o.rect.y()));
    xml.writeAttribute(QStringLiteral("width"), numberText(o.rect.width()));
    xml.writeAttribute(QStringLiteral("height"), numberText(o.rect.height()));
    if (!o.visible)
        xml.writeAttribute(QStringLiteral("visible"), QStringLiteral("false"));
    if (!o.text.isEmpty())
        xml.writeAttribute(QStringLiteral("text"), o.text);
    if (!o.format.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), o.format);
    // Font attributes are written only for Text and Barcode. The reader accepts them on every
    // element, so other types read back with the default font.
    const bool textual = o.type == ReportObjectType::Text || o.type == ReportObjectType::Barcode;
    if (textual) {
        if (o.font.family != d.font.family)
            xml.writeAttribute(QStringLiteral("font"), o.font.family);
        if (o.font.size != d.font.size)
            xml.writeAttribute(QStringLiteral("size"), numberText(o.font.size));
        if (o.font.bold)
            xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
        if (o.font.italic)
            xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
        if (o.font.underline)
            xml.writeAttribute(QStringLiteral("underline"), QStringLiteral("true"));
    }
    if (o.color != d.color)
        xml.writeAttribute(QStringLiteral("color"), colorText(o.color));
    // An invalid fill means no background and is written as no attribute; the reader then produces
    // an invalid QColor again.
    if (o.fill.isValid())
        xml.writeAttribute(QStringLiteral("fill"), colorText(o.fill));
    // Alignment and word wrap are written only for Text objects.
    if (o.type == ReportObjectType::Text) {
        if (o.hAlign != d.hAlign)
            xml.writeAttribute(QStringLiteral("align"), QString::fromLatin1(alignName(o.hAlign)));
        if (o.vAlign != d.vAlign)
            xml.writeAttribute(QStringLiteral("valign"), QString::fromLatin1(valignName(o.vAlign)));
        // Only one value differs from the default true, so when present this attribute is always
        // "false".
        if (o.wordWrap != d.wordWrap)
            xml.writeAttribute(QStringLiteral("wordWrap"), QStringLiteral("false"));
    }
    if (o.stretch != d.stretch)
        xml.writeAttribute(QStringLiteral("stretch"), QString::fromLatin1(stretchName(o.stretch)));
    if (o.frame.any())
        xml.writeAttribute(QStringLiteral("frame"), frameSides(o.frame));
    // Frame width and colour are written whenever they differ from the defaults, even when no side
    // is framed.
    if (o.frame.width != d.frame.width)
        xml.writeAttribute(QStringLiteral("frameWidth"), numberText(o.frame.width));
    if (o.frame.color != d.frame.color)
        xml.writeAttribute(QStringLiteral("frameColor"), colorText(o.frame.color));
    if (o.lineWidth != d.lineWidth)
        xml.writeAttribute(QStringLiteral("lineWidth"), numberText(o.lineWidth));
    if (!o.file.isEmpty())
        xml.writeAttribute(QStringLiteral("file"), o.file);
    if (o.type == ReportObjectType::Picture && o.pictureScale == ReportPictureScale::Stretch)
        xml.writeAttribute(QStringLiteral("scale"), QStringLiteral("stretch"));
    if (o.type == ReportObjectType::Barcode) {
        // The kind is always written for barcodes, even when it is the default.
        xml.writeAttribute(QStringLiteral("kind"), QString::fromLatin1(barcodeName(o.barcode)));
        if (!o.showText)
            xml.writeAttribute(QStringLiteral("showText"), QStringLiteral("false"));
    }
    xml.writeEndElement();
}

void writeBand(QXmlStreamWriter &xml, const ReportBand &b)
{
    xml.writeStartElement(QStringLiteral("Band"));
    // Type, name and height are always written. readBand refuses a missing type, since an empty
    // name matches no band type.
    xml.writeAttribute(QStringLiteral("type"), bandTypeName(b.type));
    xml.writeAttribute(QStringLiteral("name"), b.name);
    xml.writeAttribute(QStringLiteral("height"), numberText(b.height));
    if (!b.visible)
        xml.writeAttribute(QStringLiteral("visible"), QStringLiteral("false"));
    if (!b.dataSet.isEmpty())
        xml.writeAttribute(QStringLiteral("dataset"), b.dataSet);
    if (!b.condition.isEmpty())
        xml.writeAttribute(QStringLiteral("condition"), b.condition);
    if (!b.group.isEmpty())
        xml.writeAttribute(QStringLiteral("group"), b.group);
    if (!b.child.isEmpty())
        xml.writeAttribute(QStringLiteral("child"), b.child);
    if (b.keepTogether)
        xml.writeAttribute(QStringLiteral("keepTogether"), QStringLiteral("true"));
    if (b.startNewPage)
        xml.writeAttribute(QStringLiteral("startNewPage"), QStringLiteral("true"));
    if (!b.printOnFirstPage)
        xml.writeAttribute(QStringLiteral("printOnFirstPage"), QStringLiteral("false"));
    // An across of 1 is the default and is left out; readBand accepts 1 to 50.
    if (b.across > 1)
        xml.writeAttribute(QStringLiteral("across"), QString::number(b.across));
    // Strip position and width are written together whenever a column dataset is named, even if
    // the width is zero. isCross() then treats such a band as not a cross band.
    if (!b.columnDataSet.isEmpty()) {
        xml.writeAttribute(QStringLiteral("columnDataset"), b.columnDataSet);
        xml.writeAttribute(QStringLiteral("columnX"), numberText(b.columnX));
        xml.writeAttribute(QStringLiteral("columnWidth"), numberText(b.columnWidth));
    }
    // Objects become child elements in list order, the order in which readBand appends them again.
    for (const ReportObject &object : b.objects)
        writeObject(xml, object);
    xml.writeEndElement();
}

// ---------------------------------------------------------------- reading

class Reader
{
public:
    // fileName is used only in error messages.
    Reader(const QByteArray &bytes, const QString &fileName) : m_xml(bytes), m_fileName(fileName) {}

    ReportTemplate read()
    {
        ReportTemplate result;
        // With no start element at all, a parse error is reported as damage and a well-formed file
        // without elements as not a template. Both calls throw.
        if (!m_xml.readNextStartElement()) {
            if (m_xml.hasError())
                damaged(m_xml.errorString());
            foreign();
        }
        if (m_xml.name() != kRoot)
            foreign();
        // A missing version attribute gives an empty string and so fails the comparison.
        const QString version = m_xml.attributes().value(QStringLiteral("version")).toString();
        if (version != kFormatVersion)
            fail(QStringLiteral("Файл шаблона «%1» записан в неизвестной версии формата «%2».")
                     .arg(QDir::toNativeSeparators(m_fileName), version));
        // Once the root is known, any root attribute other than version is refused.
        checkAttributes({QStringLiteral("version")});
        // Only Page elements may follow. Each readPage call returns after its page's end tag, so
        // the loop resumes at the next sibling.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("Page"))
                unexpected();
            result.pages << readPage();
        }
        // A syntax error inside a page makes every nested readNextStartElement loop stop with
        // false rather than throw, so it is caught here.
        if (m_xml.hasError())
            damaged(m_xml.errorString());
        // Steps past the root's end tag and scans the rest. Comments and whitespace pass, but any
        // further element is refused.
        m_xml.readNext();
        while (!m_xml.atEnd() && !m_xml.hasError()) {
            if (m_xml.tokenType() == QXmlStreamReader::StartElement)
                damaged(QStringLiteral("данные после конца шаблона"));
            m_xml.readNext();
        }
        if (m_xml.hasError())
            damaged(m_xml.errorString());
        // A well-formed root without pages is still refused.
        if (result.pages.isEmpty())
            damaged(QStringLiteral("в шаблоне нет ни одной страницы"));
        return result;
    }

private:
    ReportPage readPage()
    {
        ReportPage page;
        // Each read method checks attributes first, so an unknown attribute is reported before any
        // value is parsed.
        checkAttributes({QStringLiteral("name"), QStringLiteral("width"), QStringLiteral("height"),
                         QStringLiteral("orientation"), QStringLiteral("left"), QStringLiteral("top"),
                         QStringLiteral("right"), QStringLiteral("bottom")});
        page.name = text(QStringLiteral("name"));
        // Width and height must be positive. Margins only need to be finite and within the common
        // limit, so a negative margin is accepted.
        page.width = number(QStringLiteral("width"), page.width, true);
        page.height = number(QStringLiteral("height"), page.height, true);
        // text() returns the fallback only when the attribute is absent, so orientation="" is
        // refused rather than read as portrait.
        const QString orientation = text(QStringLiteral("orientation"), QStringLiteral("portrait"));
        if (orientation == QLatin1String("landscape"))
            page.landscape = true;
        else if (orientation != QLatin1String("portrait"))
            badValue(QStringLiteral("orientation"), orientation);
        page.leftMargin = number(QStringLiteral("left"), page.leftMargin);
        page.topMargin = number(QStringLiteral("top"), page.topMargin);
        page.rightMargin = number(QStringLiteral("right"), page.rightMargin);
        page.bottomMargin = number(QStringLiteral("bottom"), page.bottomMargin);
        // Any child other than Band is refused; the loop ends at the page's end tag.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("Band"))
                unexpected();
            page.bands << readBand();
        }
        return page;
    }

    ReportBand readBand()
    {
        ReportBand band;
        checkAttributes({QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("height"),
                         QStringLiteral("visible"), QStringLiteral("dataset"), QStringLiteral("condition"),
                         QStringLiteral("group"), QStringLiteral("child"), QStringLiteral("keepTogether"),
                         QStringLiteral("startNewPage"), QStringLiteral("printOnFirstPage"), QStringLiteral("across"),
                         QStringLiteral("columnDataset"), QStringLiteral("columnX"), QStringLiteral("columnWidth")});
        // A missing type reads as an empty string, which bandTypeFromName rejects, so every band
        // must name its type.
        const QString type = text(QStringLiteral("type"));
        if (!bandTypeFromName(type, &band.type))
            badValue(QStringLiteral("type"), type);
        band.name = text(QStringLiteral("name"));
        // The band height is not required to be positive.
        band.height = number(QStringLiteral("height"), band.height);
        band.visible = flag(QStringLiteral("visible"), true);
        band.dataSet = text(QStringLiteral("dataset"));
        band.condition = text(QStringLiteral("condition"));
        band.group = text(QStringLiteral("group"));
        band.child = text(QStringLiteral("child"));
        band.keepTogether = flag(QStringLiteral("keepTogether"), false);
        band.startNewPage = flag(QStringLiteral("startNewPage"), false);
        band.printOnFirstPage = flag(QStringLiteral("printOnFirstPage"), true);
        // across is parsed as a number and must be a whole value from 1 to 50. "3" gives 3, "2.5"
        // and "0" are refused, and "1e1" passes as 10.
        const double across = number(QStringLiteral("across"), 1);
        if (across < 1 || across > 50 || across != int(across))
            badValue(QStringLiteral("across"), text(QStringLiteral("across")));
        band.across = int(across);
        band.columnDataSet = text(QStringLiteral("columnDataset"));
        band.columnX = number(QStringLiteral("columnX"), 0);
        band.columnWidth = number(QStringLiteral("columnWidth"), 0);
        // Every child element is taken as an object, and readObject refuses unknown element names.
        while (m_xml.readNextStartElement())
            band.objects << readObject();
        return band;
    }

    ReportObject readObject()
    {
        ReportObject o;
        // The element name alone sets the type. It is checked before the attributes, so an unknown
        // element is reported by its name.
        const auto element = m_xml.name();
        if (element == QLatin1String("Text"))
            o.type = ReportObjectType::Text;
        else if (element == QLatin1String("Line"))
            o.type = ReportObjectType::Line;
        else if (element == QLatin1String("Rect"))
            o.type = ReportObjectType::Rect;
        else if (element == QLatin1String("Picture"))
            o.type = ReportObjectType::Picture;
        else if (element == QLatin1String("Barcode"))
            o.type = ReportObjectType::Barcode;
        else
            unexpected();
        // One attribute list serves all five object types, so align on a Line, for instance, is
        // accepted.
        checkAttributes({QStringLiteral("name"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
                         QStringLiteral("height"), QStringLiteral("visible"), QStringLiteral("text"),
                         QStringLiteral("format"), QStringLiteral("font"), QStringLiteral("size"),
                         QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline"),
                         QStringLiteral("color"), QStringLiteral("fill"), QStringLiteral("align"),
                         QStringLiteral("valign"), QStringLiteral("wordWrap"), QStringLiteral("stretch"),
                         QStringLiteral("frame"), QStringLiteral("frameWidth"), QStringLiteral("frameColor"),
                         QStringLiteral("lineWidth"), QStringLiteral("file"), QStringLiteral("scale"),
                         QStringLiteral("kind"), QStringLiteral("showText")});
        o.name = text(QStringLiteral("name"));
        // A missing coordinate or size defaults to zero. Only the range check in number() applies
        // here, so negative values pass.
        o.rect = QRectF(number(QStringLiteral("x"), 0), number(QStringLiteral("y"), 0),
                        number(QStringLiteral("width"), 0), number(QStringLiteral("height"), 0));
        o.visible = flag(QStringLiteral("visible"), true);
        o.text = text(QStringLiteral("text"));
        o.format = text(QStringLiteral("format"));
        o.font.family = text(QStringLiteral("font"), o.font.family);
        // The font size must be positive.
        o.font.size = number(QStringLiteral("size"), o.font.size, true);
        o.font.bold = flag(QStringLiteral("bold"), false);
        o.font.italic = flag(QStringLiteral("italic"), false);
        o.font.underline = flag(QStringLiteral("underline"), false);
        o.color = color(QStringLiteral("color"), o.color);
        // An absent fill stays an invalid colour, meaning no background.
        o.fill = color(QStringLiteral("fill"), QColor());
        const QString align = text(QStringLiteral("align"), QStringLiteral("left"));
        if (align == QLatin1String("center")) o.hAlign = ReportHAlign::Center;
        else if (align == QLatin1String("right")) o.hAlign = ReportHAlign::Right;
        else if (align != QLatin1String("left")) badValue(QStringLiteral("align"), align);
        const QString valign = text(QStringLiteral("valign"), QStringLiteral("top"));
        if (valign == QLatin1String("center")) o.vAlign = ReportVAlign::Center;
        else if (valign == QLatin1String("bottom")) o.vAlign = ReportVAlign::Bottom;
        else if (valign != QLatin1String("top")) badValue(QStringLiteral("valign"), valign);
        o.wordWrap = flag(QStringLiteral("wordWrap"), true);
        const QString stretch = text(QStringLiteral("stretch"), QStringLiteral("none"));
        if (stretch == QLatin1String("grow")) o.stretch = ReportStretch::Grow;
        else if (stretch == QLatin1String("band")) o.stretch = ReportStretch::Band;
        else if (stretch != QLatin1String("none")) badValue(QStringLiteral("stretch"), stretch);
        // Sides may come in any order and may repeat: "TL" and "LTL" both set left and top. Any
        // other letter refuses the whole value.
        const QString sides = text(QStringLiteral("frame"));
        for (QChar side : sides) {
            if (side == QLatin1Char('L')) o.frame.left = true;
            else if (side == QLatin1Char('T')) o.frame.top = true;
            else if (side == QLatin1Char('R')) o.frame.right = true;
            else if (side == QLatin1Char('B')) o.frame.bottom = true;
            else badValue(QStringLiteral("frame"), sides);
        }
        o.frame.width = number(QStringLiteral("frameWidth"), o.frame.width);
        o.frame.color = color(QStringLiteral("frameColor"), o.frame.color);
        o.lineWidth = number(QStringLiteral("lineWidth"), o.lineWidth);
        o.file = text(QStringLiteral("file"));
        const QString scale = text(QStringLiteral("scale"), QStringLiteral("fit"));
        if (scale == QLatin1String("stretch")) o.pictureScale = ReportPictureScale::Stretch;
        else if (scale != QLatin1String("fit")) badValue(QStringLiteral("scale"), scale);
        const QString kind = text(QStringLiteral("kind"), QStringLiteral("ean13"));
        if (kind == QLatin1String("code128")) o.barcode = ReportBarcodeType::Code128;
        else if (kind == QLatin1String("qr")) o.barcode = ReportBarcodeType::QrCode;
        else if (kind != QLatin1String("ean13")) badValue(QStringLiteral("kind"), kind);
        o.showText = flag(QStringLiteral("showText"), true);
        // Objects have no children, so a nested element is refused. Otherwise this call consumes
        // the object's end tag, and the band loop continues after it.
        if (m_xml.readNextStartElement())
            unexpected();
        return o;
    }

    void checkAttributes(std::initializer_list<QString> known)
    {
        // Every attribute of the current element must appear in known, checked by a linear scan
        // per attribute.
        for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
            bool found = false;
            for (const QString &name : known)
                found = found || attribute.name() == name;
            if (!found)
                damaged(QStringLiteral("неизвестный атрибут «%1» элемента «%2»")
                            .arg(attribute.name().toString(), m_xml.name().toString()));
        }
    }

    QString text(const QString &name, const QString &fallback = QString())
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        // Returns the fallback only for an absent attribute; a present but empty one gives an
        // empty string.
        return attributes.hasAttribute(name) ? attributes.value(name).toString() : fallback;
    }

    // Returns the fallback when the attribute is absent. Otherwise the text must parse as a finite
    // number of magnitude at most 100000, and above zero when positive is set. For example, "abc"
    // and "1e6" are refused, and so is "0" when positive is set; "-5" is accepted without it.
    double number(const QString &name, double fallback, bool positive = false)
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (!attributes.hasAttribute(name))
            return fallback;
        const QString value = attributes.value(name).toString();
        bool ok = false;
        const double result = value.toDouble(&ok);
        if (!ok || !std::isfinite(result) || (positive && result <= 0) || std::abs(result) > 100000)
            badValue(name, value);
        return result;
    }

    bool flag(const QString &name, bool fallback)
    {
        // Absent and empty are both treated as missing here, unlike in text().
        const QString value = text(name);
        if (value.isEmpty())
            return fallback;
        // Matching is case-sensitive, so "True" is refused.
        if (value == QLatin1String("true"))
            return true;
        if (value == QLatin1String("false"))
            return false;
        badValue(name, value);
        // Not reached, since badValue throws.
        return fallback;
    }

    QColor color(const QString &name, const QColor &fallback)
    {
        const QString value = text(name);
        if (value.isEmpty())
            return fallback;
        // Requires a leading '#'. QColor::fromString also takes names such as "red", and those are
        // refused here, so files hold only the hex forms that colorText writes.
        const QColor result = QColor::fromString(value);
        if (!value.startsWith(QLatin1Char('#')) || !result.isValid())
            badValue(name, value);
        return result;
    }

    [[noreturn]] void unexpected()
    {
        damaged(QStringLiteral("неожиданный элемент «%1»").arg(m_xml.name().toString()));
    }

    [[noreturn]] void badValue(const QString &attribute, const QString &value)
    {
        damaged(QStringLiteral("недопустимое значение «%1» атрибута «%2»").arg(value, attribute));
    }

    [[noreturn]] void foreign()
    {
        fail(QStringLiteral("Файл «%1» не является шаблоном отчета.").arg(QDir::toNativeSeparators(m_fileName)));
    }

    [[noreturn]] void damaged(const QString &reason)
    {
        // The line number is the reader's current position, so the message points near the
        // offending element.
        fail(QStringLiteral("Файл шаблона «%1» поврежден: %2 (строка %3).")
                 .arg(QDir::toNativeSeparators(m_fileName), reason)
                 .arg(m_xml.lineNumber()));
    }

    // Every failure ends reading by throwing ReportError; no partial template is returned.
    [[noreturn]] void fail(const QString &message) { throw ReportError(message); }

    QXmlStreamReader m_xml;
    QString m_fileName;
};

} // namespace

namespace ReportTemplateFile {

ReportTemplate load(const QString &path)
{
    QFile file(path);
    // Checking existence first gives a missing file its own message, apart from an open failure.
    if (!file.exists())
        throw ReportError(QStringLiteral("Файл шаблона «%1» не найден.").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Не удалось открыть файл шаблона «%1»: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Reads the whole file into memory and parses it, passing the path along for messages.
    return parse(file.readAll(), path);
}

ReportTemplate parse(const QByteArray &bytes, const QString &fileName)
{
    // Whitespace-only content is reported as an empty file before the XML reader runs.
    if (bytes.trimmed().isEmpty())
        throw ReportError(QStringLiteral("Файл шаблона «%1» пуст.").arg(QDir::toNativeSeparators(fileName)));
    return Reader(bytes, fileName).read();
}

QByteArray serialize(const ReportTemplate &report)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Indents by one space per level; the reader does not depend on formatting.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    // The root carries only the version, matching what read() allows.
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("version"), kFormatVersion);
    for (const ReportPage &page : report.pages) {
        xml.writeStartElement(QStringLiteral("Page"));
        xml.writeAttribute(QStringLiteral("name"), page.name);
        xml.writeAttribute(QStringLiteral("width"), numberText(page.width));
        xml.writeAttribute(QStringLiteral("height"), numberText(page.height));
        // Every page attribute is written, defaults included, unlike object attributes.
        xml.writeAttribute(QStringLiteral("orientation"),
                           page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        xml.writeAttribute(QStringLiteral("left"), numberText(page.leftMargin));
        xml.writeAttribute(QStringLiteral("top"), numberText(page.topMargin));
        xml.writeAttribute(QStringLiteral("right"), numberText(page.rightMargin));
        xml.writeAttribute(QStringLiteral("bottom"), numberText(page.bottomMargin));
        for (const ReportBand &band : page.bands)
            writeBand(xml, band);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

void save(const ReportTemplate &report, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing template as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Не удалось записать файл шаблона «%1»: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    file.write(serialize(report));
    // Write errors surface through commit(), which then returns false and is reported with the
    // same message as an open failure.
    if (!file.commit())
        throw ReportError(QStringLiteral("Не удалось записать файл шаблона «%1»: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace ReportTemplateFile
