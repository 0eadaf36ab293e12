#pragma once

namespace qz
{

struct SplinePoint
{
    double x = 0.0;
    double y = 0.0;
};

// One parametric cubic piece of a characteristic curve from a start to an end point:
// x(s) and y(s) are cubics in the chord-length parameter s, 0 <= s <= L.
class SplineFunction
{
public:
    virtual ~SplineFunction();

    // First piece: zero curvature at the start, the given tangent at the end.
    static SplineFunction First(SplinePoint from, SplinePoint to, SplinePoint endTangent);
    // Middle piece: the given tangents at both ends.
    static SplineFunction Middle(SplinePoint from, SplinePoint to, SplinePoint startTangent,
                                 SplinePoint endTangent);
    // Last piece: the given tangent at the start, zero curvature at the end.
    static SplineFunction Last(SplinePoint from, SplinePoint to, SplinePoint startTangent);

    // y at x; meaningful where ContainsX(x).
    virtual double Evaluate(double x) const;

    bool ContainsX(double x) const { return fromX <= x && x <= toX; }

    // The parameter s in [0, L] with x(s) = x.
    double FindParameter(double x) const;

    double GetFromX() const { return fromX; }
    double GetToX() const { return toX; }
    double GetLength() const { return length; }
    SplinePoint GetEndTangent() const { return {tangentX, tangentY}; }

protected:
    SplineFunction() = default;

    double XAt(double s) const { return ((cx3 * s + cx2) * s + cx1) * s + cx0; }
    double YAt(double s) const { return ((cy3 * s + cy2) * s + cy1) * s + cy0; }
    double Bisect(double x) const;

    double fromX = 0.0;
    double fromY = 0.0;
    double toX = 0.0;
    double toY = 0.0;
    double tangentX = 0.0;
    double tangentY = 0.0;
    double length = 0.0;
    double cx3 = 0.0, cx2 = 0.0, cx1 = 0.0, cx0 = 0.0;
    double cy3 = 0.0, cy2 = 0.0, cy1 = 0.0, cy0 = 0.0;

private:
    enum class PieceKind
    {
        First,
        Middle,
        Last,
    };

    SplineFunction(SplinePoint from, SplinePoint to);
    static SplineFunction MakePiece(PieceKind kind, SplinePoint from, SplinePoint to,
                                    SplinePoint startTangent, SplinePoint endTangent);
    void FallBackToChordIfNotFinite();
};

} // namespace qz
