/*
 * Draws a push button whose fill, border, caption font and colour follow its state (normal,
 * hovered, pressed, disabled or focused), with an optional glyph beside, above or below the
 * caption. buttonExColors and buttonExFontRole pick the colours and the font role from a
 * ButtonExState, and placeButtonExContent positions the glyph and caption; paintEvent and sizeHint
 * call them with the current state and sizes. A button may mirror a QAction, copying its text,
 * hint, icon, enabled and visible state on every change and triggering it on a click.
 * applySharedButtonLook and applyEncodeButtonLook set up two shared styles.
 */
#include "ui/controls/button_ex.h"

#include "ui/controls/readable_color.h"

#include <QAction>
#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace sonwick {

// Starts from the normal colours. Pressed is applied after hovered, so it wins when both hold. A
// disabled button takes the inactive border and fill but keeps the focus-rectangle colour of its
// other state.
ButtonExColors buttonExColors(const ButtonExPalette &palette, const ButtonExState &state)
{
    ButtonExColors colors{palette.border, palette.bg, palette.focusRect};
    if (state.hovered) {
        colors = {palette.borderOver, palette.over, palette.focusRectOver};
    }
    if (state.pressed) {
        colors = {palette.borderDown, palette.down, palette.focusRectDown};
    }
    if (!state.enabled) {
        colors.border = palette.borderInactive;
        colors.fill = palette.inactive;
    }
    return colors;
}

// The focus font shows only on a button that is neither pressed nor hovered; otherwise pressed
// outranks hovered, as in buttonExColors.
ButtonExFontRole buttonExFontRole(const ButtonExState &state)
{
    if (state.focused && !state.pressed && !state.hovered)
        return ButtonExFontRole::Focus;
    if (state.pressed)
        return ButtonExFontRole::Down;
    if (state.hovered)
        return ButtonExFontRole::Over;
    return ButtonExFontRole::Normal;
}

ButtonExPlacement placeButtonExContent(QSize client, QSize glyph, QSize caption, GlyphLayout layout,
                                       int spacing)
{
    const int width = client.width();
    const int height = client.height();
    // Without a glyph the caption gets the whole client area; without a caption the glyph is
    // centred and the caption rectangle stays empty.
    if (glyph.isEmpty()) {
        return {QPoint(), QRect(QPoint(0, 0), client)};
    }
    if (caption.isEmpty()) {
        return {QPoint((width - glyph.width()) / 2, (height - glyph.height()) / 2), QRect()};
    }
    ButtonExPlacement placement;
    switch (layout) {
    case GlyphLayout::Left:
    case GlyphLayout::Right: {
        // Glyph, gap and caption are centred as one group. For client 100x30, glyph 16x16, caption
        // 40x14 and spacing 4, groupLeft is (100-60)/2 = 20, so the glyph sits at (20,7) and the
        // caption at (40,8). A group wider than the client gets a negative left edge.
        const int groupLeft = (width - (glyph.width() + spacing + caption.width())) / 2;
        const int glyphTop = (height - glyph.height()) / 2;
        const int captionTop = (height - caption.height()) / 2;
        if (layout == GlyphLayout::Left) {
            placement.glyphTopLeft = QPoint(groupLeft, glyphTop);
            placement.captionRect = QRect(QPoint(groupLeft + glyph.width() + spacing, captionTop), caption);
        } else {
            placement.captionRect = QRect(QPoint(groupLeft, captionTop), caption);
            placement.glyphTopLeft = QPoint(groupLeft + caption.width() + spacing, glyphTop);
        }
        break;
    }
    case GlyphLayout::Top:
    case GlyphLayout::Bottom: {
        // Centres the same way along the height: glyph height, spacing and caption height are
        // stacked as one group, and each part is centred across the width.
        const int groupTop = (height - (glyph.height() + spacing + caption.height())) / 2;
        const int glyphLeft = (width - glyph.width()) / 2;
        const int captionLeft = (width - caption.width()) / 2;
        if (layout == GlyphLayout::Top) {
            placement.glyphTopLeft = QPoint(glyphLeft, groupTop);
            placement.captionRect = QRect(QPoint(captionLeft, groupTop + glyph.height() + spacing), caption);
        } else {
            placement.captionRect = QRect(QPoint(captionLeft, groupTop), caption);
            placement.glyphTopLeft = QPoint(glyphLeft, groupTop + caption.height() + spacing);
        }
        break;
    }
    }
    return placement;
}

TButtonEx::TButtonEx(QWidget *parent) : TButtonEx(QString(), parent) {}

TButtonEx::TButtonEx(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // Default colours come from the desktop theme. The focus font keeps the normal caption colour,
    // while hover and press use bold window text.
    m_colors.bg = buttonFaceColor();
    m_colors.inactive = buttonFaceColor();
    m_colors.borderInactive = grayTextColor();
    m_normalFontColor = palette().color(QPalette::Active, QPalette::ButtonText);
    QFont bold = font();
    bold.setBold(true);
    m_fontOver = {bold, windowTextColor()};
    m_fontDown = {bold, windowTextColor()};
    m_fontFocus = {bold, m_normalFontColor};
    // Makes the toolkit repaint the widget when the mouse enters or leaves; m_hovered itself is
    // set in enterEvent and leaveEvent.
    setAttribute(Qt::WA_Hover);
    // A click triggers the mirrored action, if there is one, so the button behaves like a tool
    // button bound to it.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action->trigger();
    });
}

void TButtonEx::setColors(const ButtonExPalette &colors)
{
    m_colors = colors;
    update();
}

// Each generated setter stores one palette colour and repaints; colours never change the size
// hint, so no geometry update is needed.
#define SONWICK_COLOR_SETTER(setter, field)                                                                  \
    void TButtonEx::setter(const QColor &color)                                                              \
    {                                                                                                        \
        m_colors.field = color;                                                                              \
        update();                                                                                            \
    }
SONWICK_COLOR_SETTER(setColorBg, bg)
SONWICK_COLOR_SETTER(setColorOver, over)
SONWICK_COLOR_SETTER(setColorDown, down)
SONWICK_COLOR_SETTER(setColorInactive, inactive)
SONWICK_COLOR_SETTER(setColorBorder, border)
SONWICK_COLOR_SETTER(setColorBorderOver, borderOver)
SONWICK_COLOR_SETTER(setColorBorderDown, borderDown)
SONWICK_COLOR_SETTER(setColorBorderInactive, borderInactive)
SONWICK_COLOR_SETTER(setColorFocusRect, focusRect)
SONWICK_COLOR_SETTER(setColorFocusRectOver, focusRectOver)
SONWICK_COLOR_SETTER(setColorFocusRectDown, focusRectDown)
#undef SONWICK_COLOR_SETTER

void TButtonEx::setPenWidth(int width)
{
    // Pen widths, the focus outline and rounding affect only the drawing, so these setters repaint
    // without asking the layout for a new size.
    m_penWidth = width;
    update();
}

void TButtonEx::setPenWidthDefault(int width)
{
    m_penWidthDefault = width;
    update();
}

void TButtonEx::setShowFocusRect(bool show)
{
    m_showFocusRect = show;
    update();
}

void TButtonEx::setRoundingX(int value)
{
    m_roundingX = value;
    update();
}

void TButtonEx::setRoundingY(int value)
{
    m_roundingY = value;
    update();
}

void TButtonEx::setNormalFontColor(const QColor &color)
{
    m_normalFontColor = color;
    update();
}

void TButtonEx::setFontOver(const TextStyle &style)
{
    m_fontOver = style;
    update();
}

void TButtonEx::setFontDown(const TextStyle &style)
{
    m_fontDown = style;
    update();
}

void TButtonEx::setFontFocus(const TextStyle &style)
{
    m_fontFocus = style;
    update();
}

void TButtonEx::setAllFonts(const TextStyle &style)
{
    // The base font serves as the caption font of the normal state. updateGeometry makes layouts
    // ask for sizeHint again, because a new font changes the caption's measured size.
    setFont(style.font);
    m_normalFontColor = style.color;
    m_fontOver = style;
    m_fontDown = style;
    m_fontFocus = style;
    updateGeometry();
    update();
}

void TButtonEx::setGlyph(const QImage &glyph)
{
    // Glyph, layout and spacing all enter sizeHint, so each of these setters refreshes the
    // geometry as well as repainting.
    m_glyph = glyph;
    updateGeometry();
    update();
}

void TButtonEx::setLayout(GlyphLayout layout)
{
    m_layout = layout;
    updateGeometry();
    update();
}

void TButtonEx::setSpacing(int pixels)
{
    m_spacing = pixels;
    updateGeometry();
    update();
}

void TButtonEx::setAction(QAction *action, ActionText text)
{
    // Drops every connection from the previous action to this button before binding the new one,
    // so its changes no longer reach syncFromAction; a null action leaves the button as it was
    // last synced.
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    m_actionText = text;
    if (action) {
        connect(action, &QAction::changed, this, &TButtonEx::syncFromAction);
        // Copies the action's state at once rather than waiting for its first change.
        syncFromAction();
    }
}

void TButtonEx::syncFromAction()
{
    if (!m_action)
        return;
    // In caption mode both the action's text and its hint show; the icon and the enabled and
    // visible states are copied in either mode.
    if (m_actionText == ActionText::AsCaption) {
        setText(m_action->text());
        setToolTip(m_action->toolTip());
    } else {
        setText(QString());
        // The action's hint, as a captioned button shows it too: for most
        // actions their text, for some (the tray's) a text of its own.
        const QString hint = m_action->toolTip();
        setToolTip(hint);
        // Without a caption the hint is the name screen readers say.
        setAccessibleName(hint);
    }
    setIcon(m_action->icon());
    setEnabled(m_action->isEnabled());
    // A button without a parent would become a window of its own if shown.
    if (parentWidget())
        setVisible(m_action->isVisible());
}

ButtonExState TButtonEx::currentState() const
{
    return {isEnabled(), m_hovered, isDown(), hasFocus()};
}

TextStyle TButtonEx::captionStyle(const ButtonExState &state) const
{
    // The normal role uses the widget's own font with the stored normal colour; every other role
    // replaces both the font and the colour.
    TextStyle style{font(), m_normalFontColor};
    switch (buttonExFontRole(state)) {
    case ButtonExFontRole::Focus:
        style = m_fontFocus;
        break;
    case ButtonExFontRole::Down:
        style = m_fontDown;
        break;
    case ButtonExFontRole::Over:
        style = m_fontOver;
        break;
    case ButtonExFontRole::Normal:
        break;
    }
    // A disabled caption is always grey but keeps the font of its role.
    if (!state.enabled)
        style.color = grayTextColor();
    return style;
}

QImage TButtonEx::effectiveGlyph() const
{
    // An explicitly set glyph wins; otherwise the icon is rendered at the button's icon size and
    // the screen's pixel ratio.
    QImage source = m_glyph;
    if (source.isNull() && !icon().isNull())
        source = icon().pixmap(iconSize(), devicePixelRatioF(), QIcon::Normal, QIcon::Off).toImage();
    if (source.isNull())
        return source;
    // The source's pixel ratio is put back on the result, so the glyph keeps its logical size
    // after the transparency and wash-out steps.
    const qreal ratio = source.devicePixelRatio();
    QImage glyph = applyGlyphTransparency(source, m_glyphTransparentMode, m_glyphTransparentColor);
    if (!isEnabled())
        glyph = washOutGlyph(glyph);
    glyph.setDevicePixelRatio(ratio);
    return glyph;
}

QSize TButtonEx::sizeHint() const
{
    const QImage glyph = effectiveGlyph();
    // The glyph is measured in logical pixels: a 32x32 image at ratio 2 counts as 16x16.
    const QSize glyphSize =
        glyph.isNull() ? QSize() : (QSizeF(glyph.size()) / glyph.devicePixelRatio()).toSize();
    QFont widest = font();
    // The caption is measured in bold if any state's font is bold, so a caption that turns bold on
    // hover still fits.
    widest.setBold(widest.bold() || m_fontOver.font.bold() || m_fontDown.font.bold() ||
                   m_fontFocus.font.bold());
    const QSize caption =
        text().isEmpty() ? QSize() : QFontMetrics(widest).size(Qt::TextShowMnemonic, text());
    int width = caption.width();
    int height = caption.height();
    if (!glyphSize.isEmpty()) {
        // The spacing counts only when there is a caption to separate from the glyph.
        const int gap = caption.isEmpty() ? 0 : m_spacing;
        if (m_layout == GlyphLayout::Left || m_layout == GlyphLayout::Right) {
            width += glyphSize.width() + gap;
            height = std::max(height, glyphSize.height());
        } else {
            height += glyphSize.height() + gap;
            width = std::max(width, glyphSize.width());
        }
    }
    // Pads 8 pixels on each side horizontally and 4 vertically, never going below 23x23. A 40x14
    // caption with a 16x16 glyph on the left and spacing 4 gives 60x16, so the hint is 76x24.
    return QSize(std::max(width + 16, 23), std::max(height + 8, 23));
}

void TButtonEx::paintEvent(QPaintEvent *)
{
    const ButtonExState state = currentState();
    const ButtonExColors colors = buttonExColors(m_colors, state);
    const QRect client = rect();
    // Rounded corners need both values to be positive; if either is zero, the corners are square.
    const bool rounded = m_roundingX > 0 && m_roundingY > 0;

    QPainter painter(this);

    // A border of the given width lying wholly inside the client area.
    auto drawBorder = [&](int width, const QColor &color, const QColor &fill) {
        // The rounded path is inset by half the pen width, because a stroke straddles its path;
        // the rounding values are halved to give the corner radii.
        if (rounded) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            const qreal half = width / 2.0;
            QPainterPath path;
            path.addRoundedRect(QRectF(client).adjusted(half, half, -half, -half), m_roundingX / 2.0,
                                m_roundingY / 2.0);
            painter.setPen(width > 0 ? QPen(color, width) : QPen(Qt::NoPen));
            painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
            painter.drawPath(path);
            painter.setRenderHint(QPainter::Antialiasing, false);
            return;
        }
        // Square borders are drawn as four filled strips after the inner fill. The strip width is
        // capped at half the shorter side, rounded up, so on a tiny button the strips stop at the
        // middle: width 5 on a 10x6 button gives strips of 3.
        const QRect inner = client.adjusted(width, width, -width, -width);
        if (fill.isValid())
            painter.fillRect(inner, fill);
        if (width > 0) {
            const int w = std::min(width, (std::min(client.width(), client.height()) + 1) / 2);
            painter.fillRect(QRect(client.left(), client.top(), client.width(), w), color);
            painter.fillRect(QRect(client.left(), client.bottom() - w + 1, client.width(), w), color);
            painter.fillRect(QRect(client.left(), client.top(), w, client.height()), color);
            painter.fillRect(QRect(client.right() - w + 1, client.top(), w, client.height()), color);
        }
    };

    drawBorder(m_penWidth, colors.border, colors.fill);

    if (state.focused && m_showFocusRect) {
        // The focus outline lies inside the border; the rounded outline is shifted half a pixel so
        // its one-pixel antialiased line falls on whole pixels.
        const QRect outline = client.adjusted(5, 5, -6, -6);
        painter.setPen(QPen(colors.focusRect, 1));
        painter.setBrush(Qt::NoBrush);
        if (rounded) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawRoundedRect(QRectF(outline).adjusted(0.5, 0.5, 0.5, 0.5), m_roundingX / 2.0,
                                    m_roundingY / 2.0);
            painter.setRenderHint(QPainter::Antialiasing, false);
        } else {
            painter.drawRect(outline);
        }
    }

    // A default button gets a second, unfilled border of its own width drawn over the first.
    if (isDefault())
        drawBorder(m_penWidthDefault, colors.border, QColor());

    const TextStyle style = captionStyle(state);
    const QImage glyph = effectiveGlyph();
    const QSize glyphSize =
        glyph.isNull() ? QSize() : (QSizeF(glyph.size()) / glyph.devicePixelRatio()).toSize();
    // The caption is placed using the current state's font rather than the widest one sizeHint
    // measured, so it stays centred as the font changes.
    const QSize captionSize =
        text().isEmpty() ? QSize() : QFontMetrics(style.font).size(Qt::TextShowMnemonic, text());
    const ButtonExPlacement placement =
        placeButtonExContent(client.size(), glyphSize, captionSize, m_layout, m_spacing);

    if (!glyph.isNull())
        painter.drawImage(placement.glyphTopLeft, glyph);
    if (!text().isEmpty()) {
        painter.setFont(style.font);
        // A designed caption colour that does not read on this fill (the
        // theme's own colours are dark) is lightened until it does; a
        // disabled caption keeps its grey.
        painter.setPen(state.enabled && colors.fill.isValid() ? readableOn(style.color, colors.fill)
                                                              : style.color);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(placement.captionRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
}

void TButtonEx::enterEvent(QEnterEvent *event)
{
    // m_hovered drives both the colours and the caption font, so entering and leaving repaint the
    // button as well as emitting the mouse signals.
    QPushButton::enterEvent(event);
    m_hovered = true;
    emit mouseEntered();
    update();
}

void TButtonEx::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    m_hovered = false;
    emit mouseLeft();
    update();
}

namespace {

// The designed light fill of a hovered or pressed button where the theme's
// text reads on it; under a dark theme (light text) the theme's own button
// colour, a little lighter.
QColor fillUnderCaption(const QColor &designed, int lighterPercent)
{
    // The designed fill is kept when the theme's window text reaches the readable contrast on it;
    // otherwise the button face is lightened, where 130 means 30 percent lighter.
    if (contrastRatio(designed, windowTextColor()) >= kReadableContrast)
        return designed;
    return buttonFaceColor().lighter(lighterPercent);
}

} // namespace

void applySharedButtonLook(TButtonEx &button, SharedButtonKind kind)
{
    // Starts from the button's current palette, so the inactive and focus colours it already has
    // are kept.
    ButtonExPalette colors = button.colors();
    colors.bg = buttonFaceColor();
    colors.over = fillUnderCaption(QColor(216, 213, 207), 130);
    colors.down = fillUnderCaption(QColor(247, 239, 223), 150);
    colors.borderOver = QColor(80, 80, 80);
    colors.borderDown = QColor(120, 120, 120);
    // An icon button's border matches its face, so no border shows until the button is hovered or
    // pressed.
    colors.border = kind == SharedButtonKind::Icon ? buttonFaceColor() : QColor(72, 72, 72);
    button.setColors(colors);
    // The result is square corners, a one-pixel border, a two-pixel border on the default button
    // and no focus outline.
    button.setPenWidth(1);
    button.setPenWidthDefault(2);
    button.setShowFocusRect(false);
    button.setRoundingX(0);
    button.setRoundingY(0);
    button.setAllFonts({desktopFont(DesktopFont::General, 8), windowTextColor()});
}

void applyEncodeButtonLook(TButtonEx &button)
{
    // The fill stays the face colour in every state and all borders are one grey, so hover and
    // press show only as an underlined caption.
    applySharedButtonLook(button, SharedButtonKind::Captioned);
    ButtonExPalette colors = button.colors();
    colors.over = buttonFaceColor();
    colors.down = buttonFaceColor();
    colors.border = QColor(85, 85, 85);
    colors.borderOver = QColor(85, 85, 85);
    colors.borderDown = QColor(85, 85, 85);
    colors.borderInactive = QColor(85, 85, 85);
    button.setColors(colors);
    const QFont captionFont = desktopFont(DesktopFont::General, 8);
    const QColor blue(0, 0, 255);
    // setAllFonts overwrites the hover and press fonts, so the underlined fonts must be set after
    // it.
    button.setAllFonts({captionFont, blue});
    QFont underlined = captionFont;
    underlined.setUnderline(true);
    button.setFontOver({underlined, blue});
    button.setFontDown({underlined, blue});
}

} // namespace sonwick
