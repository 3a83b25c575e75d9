// KelpaGraph.h : the graph's settings and tables of a CKelpaView
//
// CKelpaGraph is how everything added beside CKelpaView reads the view's
// settings and the tables of its paint, and how it changes them: each
// change applies the rule that the view's own command handlers apply, so
// that a tap count, a sampling frequency or a scale set from elsewhere (the
// exporter, a key, another window) leaves the view exactly as its dialog
// would. The view's class stays as it is; this is the one place beside it
// that knows its fields.
//
// A CKelpaGraph is a handle: it holds a reference to the view and nothing
// else, costs nothing to make, and may be made wherever a view is at hand.
// A change changes the settings and tells the graph's followers; the caller
// repaints (the view's handlers invalidate the whole window).
//
// A follower (another window, say) is told after each change of the
// settings, whether the view's own commands made it or a CKelpaGraph did,
// for as long as the view's window exists.
#ifndef KELPA_VIEW_KELPAGRAPH_H
#define KELPA_VIEW_KELPAGRAPH_H

#include "framework/core/Types.h"

class CDC;
class CKelpaGraph;
class CKelpaView;
struct MovingAverageFilter;  // analysis/MovingAverageFilter.h

class CGraphFollower {
public:
    // The settings of graph changed (compare GetSettings with those of the
    // last call to see which). The view has asked to be repainted; its
    // tables are those of its last paint until it has.
    virtual void OnGraphChanged(CKelpaGraph graph) = 0;
    // The view's window is going: the follower is let go, and graph is not
    // to be used once this returns.
    virtual void OnGraphClosing(CKelpaGraph graph);

protected:
    ~CGraphFollower() = default;
};

class CKelpaGraph {
public:
    // The settings together, to keep and compare.
    struct Settings {
        BOOL bReady;
        int nTaps;
        double fs;
        double ampRange;
        double freqRange;
        bool operator==(const Settings&) const = default;
    };

    explicit CKelpaGraph(CKelpaView& view)
        : m_view(view)
    {
    }

    CKelpaView& GetView() const { return m_view; }

    // The settings.
    // Nonzero once a tap count has been confirmed: the graph is shown, and
    // not the introductory text.
    BOOL IsReady() const;
    int GetTapCount() const;      // 1 to 100
    double GetFs() const;         // sampling frequency [Hz]
    double GetAmpRange() const;   // gain range of the graph [dB]
    double GetFreqRange() const;  // frequency range of the graph [Hz]
    double GetPi() const;         // the program's value of pi
    Settings GetSettings() const;

    // The graph's scales of these settings (GraphCoordinates.h): the units
    // between neighbouring sweep points, and the units per decibel.
    double GetPointSpacing() const;
    double GetGainScale() const;

    // The tables of the last paint, or of the last ComputeTables: the
    // coefficients (GetTapCount() of them in use), and the gain [dB] and
    // phase [rad] at the 360 sweep points. A change of settings
    // leaves them as they were until the next paint.
    const double* GetCoefficients() const;
    const double* GetGain() const;
    const double* GetPhase() const;
    // The engine's view of the coefficients in the tables.
    MovingAverageFilter GetFilter() const;

    // Changes, each as the view's command applies it.
    // A confirmed tap count, as the tap count dialog's OK: the count, and
    // the graph shown from then on. nTaps is 1 to 100.
    void ConfirmTapCount(int nTaps);
    // The count the view has, as the dialog's OK without a change.
    void ConfirmTapCount() { ConfirmTapCount(GetTapCount()); }
    // A new sampling frequency, as the sampling frequency dialog's OK: the
    // frequency range follows it, to its Nyquist frequency.
    void SetFs(double fs);
    // The graph's ranges, as the scale dialog's OK.
    void SetScale(double ampRange, double freqRange);

    // Fills the tables from the settings, as the view's paint does before it
    // draws the graph.
    void ComputeTables();
    // pFollower is told of each change of the settings from now on, until
    // RemoveFollower or the view's window goes; FALSE, and nothing to
    // follow, while the view has no window.
    BOOL AddFollower(CGraphFollower* pFollower) const;
    void RemoveFollower(CGraphFollower* pFollower) const;

    // The view's graph of the gain table and phase (the phase table or
    // another phase of as many points), at the view's own place for it.
    void DrawGraph(CDC* pDC, const double* phase) const;

private:
    CKelpaView& m_view;

    void NotifyFollowers() const;
};

#endif
