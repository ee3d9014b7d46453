#include "Bomber.h"

#include <cmath>

#include "Paint.h"

namespace {

const QColor kSkin(255, 214, 170);
const QColor kGlove(244, 244, 238);
const QColor kGold(255, 196, 40);
const QColor kBone(238, 226, 196);

// The colours of one figure: ordinary or Monster form.
struct TFigureColours {
  QColor Suit, Boots, Face;
};

TFigureColours ColoursFor(const QColor& colour, bool monster) {
  if (!monster) return {colour, Tone(colour, -0.55), kSkin};
  const QColor beast = Tone(Mix(colour, QColor(120, 40, 140), 0.15), -0.22);
  return {beast, Tone(beast, -0.6), QColor(46, 22, 52)};
}

// Walk cycle offsets: which foot is lifted (front views) or ahead (side views).
struct TStride {
  double Lead;  // -1, 0 or +1: which foot leads
  double Bob;   // body rise in pixels
};

TStride StrideFor(int frame) {
  switch (frame) {
    case 0:
      return {1, 0};
    case 2:
      return {-1, 0};
    default:
      return {0, -1};
  }
}

// Boots: side by side for front and back views, one ahead of the other side-on.
void DrawFeet(QPainter& p, const TFigureColours& c, int facing, TStride s) {
  if (facing == 1 || facing == 3) {
    Ball(p, QRectF(8.5, 25.5 - (s.Lead > 0 ? 2 : 0), 7, 5), c.Boots);
    Ball(p, QRectF(16.5, 25.5 - (s.Lead < 0 ? 2 : 0), 7, 5), c.Boots);
    return;
  }
  const double dir = facing == 0 ? 1 : -1;
  const double d = 3.5 * s.Lead;
  Ball(p, QRectF(16 - d * dir - 4 + dir, 25.5, 8, 5), Tone(c.Boots, -0.2));
  Ball(p, QRectF(16 + d * dir - 4 + dir, 25.5, 8, 5), c.Boots);
}

// The body with its belt; hands swing against the feet.
void DrawBody(QPainter& p, const TFigureColours& c, int facing, TStride s, bool monster) {
  const QRectF body(9.5, 16.5 + s.Bob, 13, 11);
  QPainterPath path;
  path.addRoundedRect(body, 5, 5);
  Blob(p, path, c.Suit);
  p.setPen(QPen(Tone(c.Suit, -0.6), 1.6));
  p.drawLine(QPointF(10.5, 23 + s.Bob), QPointF(21.5, 23 + s.Bob));
  if (facing != 1 && !monster) Ball(p, QRectF(14.5, 21.8 + s.Bob, 3, 2.6), kGold, 0.6);
  const QColor hand = monster ? Tone(c.Suit, -0.35) : kGlove;
  if (facing == 1 || facing == 3) {
    Ball(p, QRectF(5.5, 19 + s.Bob + 1.5 * s.Lead, 5.5, 5.5), hand);
    Ball(p, QRectF(21, 19 + s.Bob - 1.5 * s.Lead, 5.5, 5.5), hand);
  } else {
    const double dir = facing == 0 ? 1 : -1;
    Ball(p, QRectF(13.3 + 4 * s.Lead * dir, 19.5 + s.Bob, 5.5, 5.5), hand);
  }
  if (monster) {
    p.setPen(InkPen(0.9));
    p.setBrush(kBone);
    for (double x : {6.0, 8.2, 22.0, 24.2}) {
      QPainterPath claw;
      claw.moveTo(x, 23.6 + s.Bob);
      claw.lineTo(x + 0.9, 26.4 + s.Bob);
      claw.lineTo(x + 1.8, 23.6 + s.Bob);
      if (facing == 1 || facing == 3) p.drawPath(claw);
    }
  }
}

// Face placement: centred from the front, pushed to one side in profile, hidden from behind.
double FaceShift(int facing) { return facing == 0 ? 3.5 : facing == 2 ? -3.5 : 0; }

// Two eyes looking the way the figure faces.
void DrawEyes(QPainter& p, int facing, double top, bool monster) {
  const double sx = FaceShift(facing);
  const double gap = facing == 3 ? 5 : 3.6;
  for (int i = 0; i < 2; ++i) {
    const double x = 16 + sx - gap / 2 + i * gap;
    if (monster) {
      QPainterPath eye;
      const double tilt = (i == 0 ? 1 : -1) * 1.1;
      eye.moveTo(x - 1.6, top + 1.2 - tilt);
      eye.lineTo(x + 1.6, top + 1.2 + tilt);
      eye.lineTo(x, top + 3.4);
      eye.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 230, 60));
      p.drawPath(eye);
    } else {
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      p.drawEllipse(QRectF(x - 1, top, 2.1, 3.6));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(x - 0.6, top + 0.5, 0.9, 1.1));
    }
  }
}

// Monster mouth: a row of white fangs; ordinary mouth: a small smile.
void DrawMouth(QPainter& p, int facing, double top, bool monster) {
  const double cx = 16 + FaceShift(facing) * 1.1;
  if (!monster) {
    p.setPen(QPen(QColor(150, 60, 50), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(cx - 2, top - 1.5, 4, 2.6), 200 * 16, 140 * 16);
    return;
  }
  QPainterPath fangs;
  fangs.moveTo(cx - 3, top);
  for (int i = 0; i < 3; ++i) {
    fangs.lineTo(cx - 3 + i * 2 + 1, top + 2.2);
    fangs.lineTo(cx - 3 + i * 2 + 2, top);
  }
  fangs.closeSubpath();
  p.setPen(QPen(kInk, 0.5));
  p.setBrush(Qt::white);
  p.drawPath(fangs);
}

// Curved horns on the Monster form's head.
void DrawHorns(QPainter& p, double bob) {
  for (int side = -1; side <= 1; side += 2) {
    QPainterPath horn;
    const double x = 16 + side * 5.5;
    horn.moveTo(x - 3 * side, 6 + bob);
    horn.quadTo(x + 4.5 * side, 4 + bob, x + 4.5 * side, -1.5 + bob);
    horn.quadTo(x + 1.5 * side, 1.8 + bob, x - 1 * side, 2.6 + bob);
    horn.closeSubpath();
    Blob(p, horn, kBone, 0.9);
  }
}

// The helmeted head with its face, antenna or horns.
void DrawHead(QPainter& p, const TFigureColours& c, int facing, TStride s, bool monster) {
  const double bob = s.Bob;
  if (monster) DrawHorns(p, bob);
  if (!monster) {
    p.setPen(InkPen(1.0));
    p.drawLine(QPointF(16, 4 + bob), QPointF(16 - FaceShift(facing) * 0.3, 1.6 + bob));
    Ball(p, QRectF(13.9 - FaceShift(facing) * 0.3, -0.2 + bob, 4.2, 4.2), kGold, 0.9);
  }
  const QRectF head(6.5, 2.5 + bob, 19, 16);
  Ball(p, head, c.Suit);
  if (facing == 1) {
    p.setPen(QPen(Tone(c.Suit, 0.35), 2.2));
    p.drawArc(head.adjusted(4, 2, -4, -3), 60 * 16, 60 * 16);
    return;
  }
  const double sx = FaceShift(facing);
  const QRectF face(16 + sx - 6.5 + (facing == 3 ? 0 : 1.2 * (sx > 0 ? 1 : -1)), 7 + bob,
                    facing == 3 ? 13 : 10.5, 9.5);
  Ball(p, face, c.Face, 0.9);
  DrawEyes(p, facing, 8.6 + bob, monster);
  DrawMouth(p, facing, 13.8 + bob, monster);
  Gloss(p, head, 0.55);
}

}  // namespace

void DrawBomber(QPainter& p, const QColor& colour, const TFigurePose& pose) {
  const TFigureColours c = ColoursFor(colour, pose.Monster);
  const TStride s = StrideFor(pose.Frame >= 4 ? 1 : pose.Frame);
  DrawFeet(p, c, pose.Facing, s);
  DrawBody(p, c, pose.Facing, s, pose.Monster);
  DrawHead(p, c, pose.Facing, s, pose.Monster);
}
