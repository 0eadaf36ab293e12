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

    bool ContainsX(double x) const { return m_fromX <= x && x <= m_toX; }

    // The parameter s in [0, L] with x(s) = x.
    double FindParameter(double x) const;

    double GetFromX() const { return m_fromX; }
    double GetToX() const { return m_toX; }
    double GetLength() const { return m_length; }
    SplinePoint GetEndTangent() const { return {m_tangentX, m_tangentY}; }

protected:
    SplineFunction() = default;

    double XAt(double s) const { return ((m_cx3 * s + m_cx2) * s + m_cx1) * s + m_cx0; }
    double YAt(double s) const { return ((m_cy3 * s + m_cy2) * s + m_cy1) * s + m_cy0; }
    double Bisect(double x) const;

    double m_fromX = 0.0;
    double m_fromY = 0.0;
    double m_toX = 0.0;
    double m_toY = 0.0;
    double m_tangentX = 0.0;
    double m_tangentY = 0.0;
    double m_length = 0.0;
    double m_cx3 = 0.0, m_cx2 = 0.0, m_cx1 = 0.0, m_cx0 = 0.0;
    double m_cy3 = 0.0, m_cy2 = 0.0, m_cy1 = 0.0, m_cy0 = 0.0;

private:
    enum class PieceKind
    {
        kFirst,
        kMiddle,
        kLast,
    };

    SplineFunction(SplinePoint from, SplinePoint to);
    static SplineFunction MakePiece(PieceKind kind, SplinePoint from, SplinePoint to,
                                    SplinePoint startTangent, SplinePoint endTangent);
    void FallBackToChordIfNotFinite();
};

} // namespace qz
