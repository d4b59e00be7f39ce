/*
 * Builds the form's controls on Qt widgets, converting the layer's texts, colours, fonts and
 * pictures to Qt's types on the way in. User actions arrive as Qt signals, and lambdas connected
 * in the constructors pass them on to the callbacks that are set. Accessible names are rebuilt by
 * the setters that change their parts, and an edit box refits its font on each text change. The
 * edit boxes also share one file-wide count that decides whether cursors blink.
 */
#include "components.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <limits>

#include "reading_order.h"

namespace mantika {

QColor ToQColor(Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

QFont ToQFont(WindowFontStyle style) {
  // A plain sans-serif dialog font whose widths match the form's design; the system's
  // general font where it is missing.
  QFont font = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))
                   ? QFont(QStringLiteral("Liberation Sans"))
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // Pixels, not points: ShrinkTextToFit reads pixelSize() back, which is -1 for a font sized in
  // points.
  font.setPixelSize(style.pixels);
  font.setBold(style.bold);
  return font;
}

QPixmap ToQPixmap(const Picture& picture) {
  QImage image(Picture::Side, Picture::Side, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, and the loop skips the transparent ones, so they are
  // cleared first.
  image.fill(Qt::transparent);
  for (int y = 0; y < Picture::Side; ++y) {
    for (int x = 0; x < Picture::Side; ++x) {
      if (const auto colour = picture.Pixel(x, y)) image.setPixelColor(x, y, ToQColor(*colour));
    }
  }
  return QPixmap::fromImage(image);
}

TShape::TShape(QWidget* parent, Kind kind, Colour brush)
    : TControl(parent), kind_(kind), brush_(brush) {
  SetAccessibleRole(this, QAccessible::Graphic);  // a drawn lamp or bar, not a plain area
}

void TShape::SetBrush(Colour brush) {
  if (brush == brush_) return;
  brush_ = brush;
  UpdateIndicatorName();
  update();
}

void TShape::SetIndicatorLabel(const Text& label) {
  indicatorLabel_ = label;
  UpdateIndicatorName();
}

// Only clGreen counts as lit; another brush colour reads as "нет". Without a label the shape keeps
// whatever name it has.
void TShape::UpdateIndicatorName() {
  if (indicatorLabel_.empty()) return;
  setAccessibleName(ToQString(indicatorLabel_ + (brush_ == clGreen ? U": да" : U": нет")));
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(ToQColor(brush_));
  if (kind_ == Kind::Rectangle) {
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so the full
    // size would put them outside the widget.
    painter.drawRect(0, 0, width() - 1, height() - 1);
    return;
  }
  // A circle in the largest square centred in the shape.
  painter.setRenderHint(QPainter::Antialiasing);
  // For a shape 30 wide and 17 high, side is 16 and the circle is 15 across, from 7 to 22
  // horizontally and 0.5 to 15.5 vertically; the pen adds half a pixel all round and still fits.
  const int side = std::min(width(), height()) - 1;
  painter.drawEllipse(QRectF((width() - 1 - side) / 2.0 + 0.5, (height() - 1 - side) / 2.0 + 0.5,
                             side - 1, side - 1));
}

TSpeedButton::TSpeedButton(QWidget* parent, const Picture& picture) : TControl(parent) {
  setFocusPolicy(Qt::NoFocus);
  const QPixmap pixmap = ToQPixmap(picture);
  setIcon(QIcon(pixmap));
  setIconSize(pixmap.size());
  connect(this, &QToolButton::clicked, this, [this] {
    if (OnClick) OnClick();
  });
}

TLabel::TLabel(QWidget* parent, const Text& caption) : TControl(parent) {
  setTextFormat(Qt::PlainText);
  SetCaption(caption);
}

void TLabel::SetCaption(const Text& caption) {
  setText(ToQString(caption));
  adjustSize();
  if (!valueHint_.empty()) setAccessibleName(ToQString(valueHint_ + U": " + caption));
}

void TLabel::SetValueHint(const Text& hint) {
  valueHint_ = hint;
  // Setting the same caption again rebuilds the accessible name with the new hint.
  SetCaption(Caption());
}

Text TLabel::Caption() const { return FromQString(text()); }

void TLabel::SetFont(WindowFontStyle font) {
  setFont(ToQFont(font));
  adjustSize();
}

void TLabel::SetFontColour(Colour colour) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, ToQColor(colour));
  setPalette(p);
}

QColor TLabel::FontColour() const { return palette().color(QPalette::WindowText); }

namespace {

constexpr int LongText = 10000;
int longEdits = 0;   // edit boxes holding a long text
int flashTime = -1;  // the desktop's cursor flash time, kept while blinking is off

// The first long text saves the flash time and stops the blinking; the last one to go restores it.
// With two long boxes the count runs 1, 2, 1, 0, and only the first and last steps touch the
// setting.
void CountLongEdit(int change) {
  longEdits += change;
  if (longEdits > 0 && flashTime < 0) {
    flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
  } else if (longEdits == 0 && flashTime >= 0) {
    QApplication::setCursorFlashTime(flashTime);
    flashTime = -1;
  }
}

}  // namespace

TEdit::TEdit(QWidget* parent, const Text& text) : TControl(parent) {
  // QLineEdit's default limit of 32767 characters would cut longer texts.
  setMaxLength(std::numeric_limits<int>::max());
  setText(ToQString(text));
  // The signal is not connected yet, so the initial text is counted by hand and does not fire
  // OnChange.
  NoteLength();
  // QLineEdit reports a change only when the text differs from what it held.
  connect(this, &QLineEdit::textChanged, this, [this] {
    NoteLength();
    FitFont();
    if (OnChange) OnChange();
  });
  connect(this, &QLineEdit::returnPressed, this, [this] {
    if (OnEnter) OnEnter();
  });
}

// Takes the current font size as the largest, so set the font and bounds first: the fit is redone
// when the text changes, not on a resize.
void TEdit::ShrinkTextToFit(int smallestPixels) {
  largestPixels_ = font().pixelSize();
  smallestPixels_ = smallestPixels;
  FitFont();
}

void TEdit::FitFont() {
  if (largestPixels_ <= 0) return;
  // QLineEdit keeps 2 pixels on either side of its text.
  const int room = contentsRect().width() - textMargins().left() - textMargins().right() - 4;
  QFont fitted = font();
  int pixels = largestPixels_;
  // A text hundreds of characters long fits at no size: it is not measured.
  if (text().size() > 4 * room) pixels = smallestPixels_;
  // Starts from the largest size each time, so a shortened text grows back. From 13 down to 9 it
  // measures 13, 12, 11 and 10, then takes 9 unmeasured.
  for (; pixels > smallestPixels_; --pixels) {
    fitted.setPixelSize(pixels);
    if (QFontMetrics(fitted).horizontalAdvance(text()) <= room) break;
  }
  fitted.setPixelSize(pixels);
  if (fitted != font()) setFont(fitted);
}

TEdit::~TEdit() {
  // A box destroyed with a long text still counts; without this the cursors would stay unblinking.
  if (long_) CountLongEdit(-1);
}

void TEdit::NoteLength() {
  const bool isLong = text().size() > LongText;
  // Counts only crossings of the limit: going from 10000 to 10001 characters adds one, and further
  // typing adds nothing.
  if (isLong != long_) CountLongEdit(isLong ? 1 : -1);
  long_ = isLong;
}

Text TEdit::GetText() const { return FromQString(text()); }

void TEdit::SetText(const Text& text) { setText(ToQString(text)); }

TRadioGroup::TRadioGroup(QWidget* parent, const Text& caption, const std::vector<Text>& items)
    : TControl(ToQString(caption), parent), group_(new QButtonGroup(this)) {
  const int rowHeight = 22;
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* item = new QRadioButton(ToQString(items[i]), this);
    item->setGeometry(8, 18 + static_cast<int>(i) * rowHeight, 75, 17);
    // The button id is the item's index, which ItemIndex returns; it is -1 while nothing is
    // chosen.
    group_->addButton(item, static_cast<int>(i));
    items_.push_back(item);
  }
  connect(group_, &QButtonGroup::idClicked, this, [this](int) {
    if (OnClick) OnClick();
  });
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

// idClicked does not follow setChecked, so choosing an item here does not fire OnClick. An index
// out of range throws from at().
void TRadioGroup::SetItemIndex(int index) { items_.at(index)->setChecked(true); }

TGroupBox::TGroupBox(QWidget* parent, const Text& caption) : TControl(ToQString(caption), parent) {}

TPanel::TPanel(QWidget* parent) : TControl(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

}  // namespace mantika
