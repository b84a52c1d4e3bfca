#include "scan_form.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

namespace {

// The family list gives fallbacks in order if the first font is missing; sizes are in device
// pixels, so at 150 dpi they scale with the page.
QFont thaiFont(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("Loma"));
    f.setFamilies({QStringLiteral("Loma"), QStringLiteral("Garuda"), QStringLiteral("Norasi")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The same body text is written on every page and every form.
const QStringList bodyLines = {
    QStringLiteral("อาการสำคัญ: ไข้ ไอ เจ็บคอ มา 3 วัน"),
    QStringLiteral("ประวัติการเจ็บป่วย: ไม่มีโรคประจำตัว ไม่แพ้ยา"),
    QStringLiteral("ตรวจร่างกาย: BT 37.8 °C, BP 120/80 mmHg, PR 88/min"),
    QStringLiteral("การวินิจฉัย: Acute pharyngitis"),
    QStringLiteral("การรักษา: ให้ยาตามแผนการรักษา นัดติดตามอาการ 1 สัปดาห์"),
};

void drawPage(QPainter &p, const QRect &page, const ScanForm &form, int number, QRandomGenerator &rng)
{
    // Paper a little off-white and tilted, with specks, as a scanner leaves it.
    p.fillRect(page, QColor(250, 248, 240));
    // Paired with restore at the end: the painter is shared across pages, so without it each
    // page's rotation would add onto the previous one.
    p.save();
    p.translate(page.center());
    // bounded(100) gives 0..99, so the angle runs from -0.5 to 0.49 degrees; translating around
    // the centre makes the page pivot there.
    p.rotate((rng.bounded(100) - 50) / 100.0);
    p.translate(-page.center());
    p.setPen(QColor(170, 170, 160));
    for (int i = 0; i < 120; ++i)
        p.drawPoint(rng.bounded(page.width()), rng.bounded(page.height()));

    // A page 1200 pixels wide gets a 100-pixel margin on each side.
    const int margin = page.width() / 12;
    const QRect inner = page.adjusted(margin, margin, -margin, -margin);
    p.setPen(QPen(QColor(40, 40, 60), 3));
    p.drawRect(inner);

    // y is the running top of the next element; each step below adds a fixed pixel height.
    int y = inner.top() + 30;
    p.setFont(thaiFont(34, true));
    p.drawText(QRect(inner.left(), y, inner.width(), 50), Qt::AlignHCenter,
               QStringLiteral("โรงพยาบาลตัวอย่าง"));
    y += 60;
    p.setFont(thaiFont(44, true));
    p.drawText(QRect(inner.left(), y, inner.width(), 70), Qt::AlignHCenter, form.documentType);
    y += 90;
    p.drawLine(inner.left(), y, inner.right(), y);
    y += 30;

    p.setFont(thaiFont(28));
    const int left = inner.left() + 30;
    const QStringList header = {
        QStringLiteral("ชื่อ-สกุล: ") + form.patientName,
        QStringLiteral("HN: ") + form.hn + QStringLiteral("      ") + form.keyLabel + QStringLiteral(": ")
            + form.keyValue,
        QStringLiteral("วันที่: ") + (form.date.isEmpty() ? QStringLiteral("-") : form.date),
    };
    for (const QString &line : header) {
        p.drawText(QPoint(left, y + 30), line);
        y += 50;
    }
    y += 20;
    p.drawLine(inner.left(), y, inner.right(), y);
    y += 40;

    p.setPen(QColor(20, 30, 120)); // "handwritten" in blue ink
    p.setFont(thaiFont(26));
    for (const QString &line : bodyLines) {
        // The rule under each line needs a grey dotted pen, then the blue pen is set back for the
        // next text line.
        p.drawText(QPoint(left, y + 28), line);
        p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
        p.drawLine(left, y + 36, inner.right() - 30, y + 36);
        p.setPen(QColor(20, 30, 120));
        y += 60;
    }

    p.setPen(QColor(40, 40, 60));
    p.setFont(thaiFont(26));
    // The signature starts 520 pixels left of the frame's right edge, 120 above its bottom.
    p.drawText(QPoint(inner.right() - 520, inner.bottom() - 120),
               QStringLiteral("ลงชื่อ ........................................ แพทย์"));
    p.setFont(thaiFont(22));
    p.drawText(QRect(inner.left(), inner.bottom() - 50, inner.width(), 40), Qt::AlignHCenter,
               QStringLiteral("หน้า %1 / %2").arg(number).arg(form.pages));
    p.restore();
}

} // namespace

QByteArray drawScanForm(const ScanForm &form)
{
    QByteArray bytes;
    // The buffer appends the PDF output into bytes.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QRandomGenerator rng(qHash(form.hn + form.keyValue + form.documentType));
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Sets page coordinates to 150 dpi pixels, which the fixed offsets in drawPage assume.
        writer.setResolution(150);
        writer.setTitle(form.documentType + QStringLiteral(" - ") + form.patientName);
        writer.setCreator(QStringLiteral("qvz_demo_db"));
        QPainter p(&writer);
        const QRect page(0, 0, writer.width(), writer.height());
        for (int n = 1; n <= form.pages; ++n) {
            // The writer starts with one page, so a new one is added only from the second on.
            if (n > 1)
                writer.newPage();
            drawPage(p, page, form, n, rng);
        }
    }
    return bytes;
}
