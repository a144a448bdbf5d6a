#include "Pelion/common/controls/CPicture.h"

#include "TarselCommon/controls/CMessageBox.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Wnd.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <vector>

namespace {

constexpr const WCHAR* kCaption = u"CPicture Error";
// The picture keeps its size in hundredths of a millimetre, as if made at the screen's 96 dots
// per inch; sizes in pixels follow from it for each device.
constexpr int kHimetricPerInch = 2540;
constexpr int kScreenDpi = 96;

// The program's own message box (its look, its keyboard, what the window probe lists), over the
// main window: a system box would stand apart from every other message of the program.
void ProgramErrorBox(const WCHAR* text, const WCHAR* caption)
{
    wq::_MessageBox::Show(AfxGetMainWnd(), text, caption, MB_ICONERROR);
}

CPicture::ErrorBox g_errorBox = &ProgramErrorBox;

void ShowError(const CString& text) { g_errorBox(text + u"\t", kCaption); }

LONG Scale(LONG value, int numerator, int denominator)
{
    return static_cast<LONG>((static_cast<long long>(value) * numerator + denominator / 2) / denominator);
}

} // namespace

struct CPicture::Picture {
    int width = 0, height = 0; //< pixels of the image
    bool alpha = false;
    std::vector<uint32_t> pixels; //< BGRA rows, top first; premultiplied when `alpha`
    CBitmap bitmap;               //< made from the pixels on the first draw
};

CPicture::CPicture() = default;

CPicture::~CPicture() = default;

CPicture::ErrorBox CPicture::SetErrorBox(ErrorBox box)
{
    ErrorBox previous = g_errorBox;
    g_errorBox = box != nullptr ? box : &ProgramErrorBox;
    return previous;
}

void CPicture::Release() { m_picture.reset(); }

LONG CPicture::HimetricWidth() const
{
    return m_picture ? Scale(m_picture->width, kHimetricPerInch, kScreenDpi) : 0;
}

LONG CPicture::HimetricHeight() const
{
    return m_picture ? Scale(m_picture->height, kHimetricPerInch, kScreenDpi) : 0;
}

BOOL CPicture::LoadFromBuffer(const BYTE* data, int size)
{
    Release();
    if (data == nullptr || size <= 0)
        return FALSE;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader refuses images whose pixels would take more than its allocation limit; a side
    // longer than a bitmap may have is refused too, as a picture that can never be drawn (each
    // draw would report it again).
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (declared.width() > wq::mfc::kMaxBitmapSide || declared.height() > wq::mfc::kMaxBitmapSide)
        return FALSE;
    QImage image = reader.read();
    if (image.isNull() || image.width() > wq::mfc::kMaxBitmapSide || image.height() > wq::mfc::kMaxBitmapSide)
        return FALSE;
    auto picture = std::make_unique<Picture>();
    picture->alpha = image.hasAlphaChannel();
    image = image.convertToFormat(picture->alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull()) {
        ShowError(u"Can not allocate enough memory");
        return FALSE;
    }
    picture->width = image.width();
    picture->height = image.height();
    picture->pixels.resize(static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height));
    for (int y = 0; y < picture->height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        std::copy(row, row + picture->width, picture->pixels.begin() + static_cast<ptrdiff_t>(y) * picture->width);
    }
    m_picture = std::move(picture);
    return TRUE;
}

BOOL CPicture::Load(CString path)
{
    Release();
    QString name = QString::fromUtf16(path.GetString());
    const bool relative = name.contains(QStringLiteral("\\."));
    name.replace(u'\\', u'/');
    if (relative)
        name = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        m_Size = 0;
        ShowError(CString(reinterpret_cast<const WCHAR*>(file.errorString().left(255).utf16())));
        return FALSE;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() > INT_MAX) {
        m_Size = 0;
        ShowError(CString(reinterpret_cast<const WCHAR*>(file.errorString().left(255).utf16())));
        return FALSE;
    }
    m_Size = static_cast<int>(bytes.size());
    const BOOL loaded = LoadFromBuffer(reinterpret_cast<const BYTE*>(bytes.constData()), m_Size);
    m_Height = Scale(HimetricHeight(), kScreenDpi, kHimetricPerInch);
    m_Width = Scale(HimetricWidth(), kScreenDpi, kHimetricPerInch);
    return loaded && HasPicture();
}

BOOL CPicture::Draw(CDC* dc, int left, int top, int right, int bottom)
{
    if (dc == nullptr || !m_picture)
        return FALSE;
    Picture& p = *m_picture;
    if (p.bitmap.GetSafeHandle() == nullptr && !p.bitmap.CreateBitmap(p.width, p.height, 1, 32, p.pixels.data())) {
        ShowError(u"Can not allocate enough memory");
        return FALSE;
    }
    CDC source;
    if (!source.CreateCompatibleDC(dc)) {
        ShowError(u"Can not allocate enough memory");
        return FALSE;
    }
    CBitmap* old = source.SelectObject(&p.bitmap);
    BOOL drawn = FALSE;
    if (p.alpha)
        drawn = dc->AlphaBlend(left, top, right - left, bottom - top, &source, 0, 0, p.width, p.height,
                               BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    else
        drawn = dc->StretchBlt(left, top, right - left, bottom - top, &source, 0, 0, p.width, p.height, SRCCOPY);
    source.SelectObject(old);
    if (!drawn)
        ShowError(u"Can not allocate enough memory");
    return drawn;
}

BOOL CPicture::UpdateSizeFromDC(CDC* dc)
{
    if (dc == nullptr || !m_picture) {
        m_Height = m_Width = 0;
        return FALSE;
    }
    // Every context here is a display or memory context (no printers): its own resolution holds.
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    m_Height = Scale(HimetricHeight(), dpiY > 0 ? dpiY : kScreenDpi, kHimetricPerInch);
    m_Width = Scale(HimetricWidth(), dpiX > 0 ? dpiX : kScreenDpi, kHimetricPerInch);
    return TRUE;
}
