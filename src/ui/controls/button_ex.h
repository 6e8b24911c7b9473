#pragma once

#include "ui/controls/graphics_ex.h"
#include "ui/controls/system_colors.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QSize>

#include <QAction>

namespace sonwick {

// Side of the caption the glyph sits on.
enum class GlyphLayout { Left, Right, Top, Bottom };

// The eleven colours of a TButtonEx.
struct ButtonExPalette
{
    QColor bg;
    QColor over{247, 239, 223};
    QColor down{242, 235, 183};
    QColor inactive;
    QColor border{0, 0, 0};
    QColor borderOver{80, 80, 80};
    QColor borderDown{120, 120, 120};
    QColor borderInactive;
    QColor focusRect{128, 128, 128};
    QColor focusRectOver{80, 80, 80};
    QColor focusRectDown{120, 120, 120};
};

struct ButtonExState
{
    bool enabled = true;
    bool hovered = false;
    bool pressed = false;
    bool focused = false;
};

struct ButtonExColors
{
    QColor border;
    QColor fill;
    QColor focusRect;
};

// Border, fill and focus-outline colour for a state. Pressed beats hovered;
// disabled beats both.
ButtonExColors buttonExColors(const ButtonExPalette &palette, const ButtonExState &state);

// Which of the four caption fonts a state uses.
enum class ButtonExFontRole { Normal, Over, Down, Focus };
ButtonExFontRole buttonExFontRole(const ButtonExState &state);

// Where glyph and caption go on a button of the given client size: the two
// form one group, spacing pixels apart, centred both ways. Without a caption
// the glyph alone is centred; without a glyph the caption is.
struct ButtonExPlacement
{
    QPoint glyphTopLeft;
    QRect captionRect;
};
ButtonExPlacement placeButtonExContent(QSize client, QSize glyph, QSize caption, GlyphLayout layout,
                                       int spacing);

// Whether an action bound to a button gives it its caption or only its hint
// (the icon buttons of the toolbar show the action's text as a tooltip).
enum class ActionText { AsCaption, AsHint };

// A push button that draws itself: flat fill and border per state, an
// optional focus outline, per-state caption fonts and a glyph that is drawn
// washed out while the button is disabled.
class TButtonEx : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor ColorBg READ colorBg WRITE setColorBg)
    Q_PROPERTY(QColor ColorOver READ colorOver WRITE setColorOver)
    Q_PROPERTY(QColor ColorDown READ colorDown WRITE setColorDown)
    Q_PROPERTY(QColor ColorInactive READ colorInactive WRITE setColorInactive)
    Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)
    Q_PROPERTY(QColor ColorBorderOver READ colorBorderOver WRITE setColorBorderOver)
    Q_PROPERTY(QColor ColorBorderDown READ colorBorderDown WRITE setColorBorderDown)
    Q_PROPERTY(QColor ColorBorderInactive READ colorBorderInactive WRITE setColorBorderInactive)
    Q_PROPERTY(QColor ColorFocusRect READ colorFocusRect WRITE setColorFocusRect)
    Q_PROPERTY(QColor ColorFocusRectOver READ colorFocusRectOver WRITE setColorFocusRectOver)
    Q_PROPERTY(QColor ColorFocusRectDown READ colorFocusRectDown WRITE setColorFocusRectDown)
    Q_PROPERTY(int PenWidth READ penWidth WRITE setPenWidth)
    Q_PROPERTY(int PenWidthDefault READ penWidthDefault WRITE setPenWidthDefault)
    Q_PROPERTY(bool ShowFocusRect READ showFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(int RoundingX READ roundingX WRITE setRoundingX)
    Q_PROPERTY(int RoundingY READ roundingY WRITE setRoundingY)
    Q_PROPERTY(int Spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(QColor GlyphTransparentColor READ glyphTransparentColor WRITE setGlyphTransparentColor)

public:
    explicit TButtonEx(QWidget *parent = nullptr);
    explicit TButtonEx(const QString &caption, QWidget *parent = nullptr);

    const ButtonExPalette &colors() const { return m_colors; }
    void setColors(const ButtonExPalette &colors);

    QColor colorBg() const { return m_colors.bg; }
    QColor colorOver() const { return m_colors.over; }
    QColor colorDown() const { return m_colors.down; }
    QColor colorInactive() const { return m_colors.inactive; }
    QColor colorBorder() const { return m_colors.border; }
    QColor colorBorderOver() const { return m_colors.borderOver; }
    QColor colorBorderDown() const { return m_colors.borderDown; }
    QColor colorBorderInactive() const { return m_colors.borderInactive; }
    QColor colorFocusRect() const { return m_colors.focusRect; }
    QColor colorFocusRectOver() const { return m_colors.focusRectOver; }
    QColor colorFocusRectDown() const { return m_colors.focusRectDown; }
    void setColorBg(const QColor &color);
    void setColorOver(const QColor &color);
    void setColorDown(const QColor &color);
    void setColorInactive(const QColor &color);
    void setColorBorder(const QColor &color);
    void setColorBorderOver(const QColor &color);
    void setColorBorderDown(const QColor &color);
    void setColorBorderInactive(const QColor &color);
    void setColorFocusRect(const QColor &color);
    void setColorFocusRectOver(const QColor &color);
    void setColorFocusRectDown(const QColor &color);

    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width);
    int penWidthDefault() const { return m_penWidthDefault; }
    void setPenWidthDefault(int width);
    bool showFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool show);
    int roundingX() const { return m_roundingX; }
    void setRoundingX(int value);
    int roundingY() const { return m_roundingY; }
    void setRoundingY(int value);

    // The normal caption font is the widget's font() in normalFontColor().
    QColor normalFontColor() const { return m_normalFontColor; }
    void setNormalFontColor(const QColor &color);
    TextStyle fontOver() const { return m_fontOver; }
    void setFontOver(const TextStyle &style);
    TextStyle fontDown() const { return m_fontDown; }
    void setFontDown(const TextStyle &style);
    TextStyle fontFocus() const { return m_fontFocus; }
    void setFontFocus(const TextStyle &style);
    // Sets the normal font and all three state fonts at once.
    void setAllFonts(const TextStyle &style);

    // The glyph; when none is set the button's icon() is used instead.
    QImage glyph() const { return m_glyph; }
    void setGlyph(const QImage &glyph);
    GlyphLayout layout() const { return m_layout; }
    void setLayout(GlyphLayout layout);
    int spacing() const { return m_spacing; }
    void setSpacing(int pixels);
    // These two only store: they take effect at the next repaint.
    QColor glyphTransparentColor() const { return m_glyphTransparentColor; }
    void setGlyphTransparentColor(const QColor &color) { m_glyphTransparentColor = color; }
    GlyphTransparentMode glyphTransparentMode() const { return m_glyphTransparentMode; }
    void setGlyphTransparentMode(GlyphTransparentMode mode) { m_glyphTransparentMode = mode; }

    // Binds the button to an action: the button follows the action's text,
    // icon, enabled state and visibility, and a click triggers the action.
    void setAction(QAction *action, ActionText text = ActionText::AsCaption);
    QAction *action() const { return m_action; }

    bool isHovered() const { return m_hovered; }
    ButtonExState currentState() const;

    QSize sizeHint() const override;

signals:
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void syncFromAction();
    QImage effectiveGlyph() const;
    TextStyle captionStyle(const ButtonExState &state) const;

    ButtonExPalette m_colors;
    int m_penWidth = 2;
    int m_penWidthDefault = 3;
    bool m_showFocusRect = false;
    int m_roundingX = 0;
    int m_roundingY = 0;
    QColor m_normalFontColor;
    TextStyle m_fontOver;
    TextStyle m_fontDown;
    TextStyle m_fontFocus;
    QImage m_glyph;
    GlyphLayout m_layout = GlyphLayout::Left;
    int m_spacing = 4;
    QColor m_glyphTransparentColor{255, 0, 255};
    GlyphTransparentMode m_glyphTransparentMode = GlyphTransparentMode::Fixed;
    QPointer<QAction> m_action;
    ActionText m_actionText = ActionText::AsCaption;
    bool m_hovered = false;
};

// The look the program's windows share. Icon buttons (toolbar, bottom bar,
// the mode switch) show no border until hovered; captioned buttons have a
// dark grey one.
enum class SharedButtonKind { Icon, Captioned };
void applySharedButtonLook(TButtonEx &button, SharedButtonKind kind);

// The start button: the desktop font in blue, underlined while hovered or pressed,
// no fill change, a dark grey border in every state.
void applyEncodeButtonLook(TButtonEx &button);

} // namespace sonwick
