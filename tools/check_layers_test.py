#!/usr/bin/env python3
"""The check of the main chart's centre in tools/check_layers.py on small
pieces of code: each way of writing the centre is found, on the line marked
"// fault", and code that only reads the centre, or writes a chart state of
its own, is let be.

Usage: tools/check_layers_test.py   (./test.sh runs it before the check)
"""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

FILE = "mapwin/some_tool.cpp"
MARK = "// fault"


def found(code, name=FILE):
    """The lines (1 the first) where the check finds code writing the centre."""
    return [int(error.split(":")[1]) for error in check_layers.centre_writes(name, code)]


def marked(code):
    """The lines of code marked as writing the centre."""
    return [number for number, line in enumerate(code.splitlines(), start=1) if line.endswith(MARK)]


class CentreWrites(unittest.TestCase):
    def test_each_way_of_writing_the_centre_is_found(self):
        cases = {
            "an assignment": """
void F() {
  core::CurrentChartState.CentreRA = 1;  // fault
}""",
            "a compound assignment": """
void F() {
  core::SavedChartState.CentreDec -= 1;  // fault
}""",
            "a step after": """
void F() {
  core::CurrentChartState.CentreRA++;  // fault
}""",
            "a step before": """
void F() {
  ++core::CurrentChartState.CentreRA;  // fault
  --core::SavedChartState.CentreDec;  // fault
}""",
            "a reference": """
void F() {
  core::ChartState& s = core::CurrentChartState;
  s.CentreRA = 1;  // fault
}""",
            "an auto reference": """
void F() {
  auto& s = core::CurrentChartState;
  s.CentreDec = 1;  // fault
}""",
            "an auto pointer": """
void F() {
  auto* p = &core::SavedChartState;
  p->CentreRA = 1;  // fault
}""",
            "a pointer of a loop": """
void F() {
  for (core::ChartState* p : {&core::SavedChartState, &core::CurrentChartState}) {
    p->CentreDec = 1;  // fault
  }
}""",
            "a reference to a reference": """
void F() {
  auto& s = core::CurrentChartState;
  auto& t = s;
  t.CentreRA = 1;  // fault
}""",
            "a float reference to the field": """
void F() {
  float& ra = core::CurrentChartState.CentreRA;
  ra = 1;  // fault
  ra += 1;  // fault
  ++ra;  // fault
}""",
            "a float pointer to the field": """
void F() {
  float* dec = &core::SavedChartState.CentreDec;
  *dec = 1;  // fault
}""",
            "the field handed to a call that fills it": """
void F() {
  float dec = 0;
  catalog::ParseRecordRaDec(rec, core::CurrentChartState.CentreRA, dec);  // fault
}""",
            "a field's reference handed to a call that fills it": """
void F() {
  auto& ra = core::CurrentChartState.CentreRA;
  catalog::ParseRecordRaDec(rec, ra, dec);  // fault
}""",
            "a statement split before the field": """
void F() {
  core::CurrentChartState  // fault
      .CentreRA = 1;
}""",
            "a statement split before the sign": """
void F() {
  core::CurrentChartState.CentreDec  // fault
      = 1;
}""",
            "a call split over lines": """
void F() {
  catalog::ParseRecordRaDec(rec,
                            core::CurrentChartState.CentreRA, dec);  // fault
}""",
            "a ChartState& parameter": """
void F(int n, core::ChartState& state) {
  state.CentreRA = n;  // fault
}""",
            "a ChartState* parameter, the header split": """
void F(int n,
       ChartState* state)
{
  state->CentreDec = n;  // fault
}""",
            "a ChartState& parameter of a lambda": """
void F() {
  Each([](core::ChartState& s) {
    s.CentreRA = 1;  // fault
  });
}""",
            "the field normalized in place": """
void F() {
  astro::NormalizeAngle(core::CurrentChartState.CentreRA, 2);  // fault
  astro::NormalizeAngle(core::CurrentChartState.MapRotation, 1);
}""",
            "the field clamped in place": """
void F() {
  auto& s = core::SavedChartState;
  astro::ClampLatitude(s.CentreDec);  // fault
}""",
            "the dec a projection clamps": """
void F(float x, float y) {
  astro::EquatorialToMainChart(core::CurrentChartState.CentreRA, dec, x, y);
  astro::EquatorialToMainChart(ra, core::CurrentChartState.CentreDec, x, y);  // fault
}""",
            "a field's reference handed to a pan": """
void F(float x, float y) {
  float& dec = core::CurrentChartState.CentreDec;
  PanTarget(x, y, ra, dec);  // fault
}""",
            "a call inside another call's arguments": """
void F() {
  Show(GoToTargetLine(list, line, core::CurrentChartState.CentreRA, dec));  // fault
}""",
            "a hook handed to CallHook": """
void F() {
  core::CallHook(core::Hooks().SkyView.NearestHorizonObject, x, y,
                 core::CurrentChartState.CentreRA, dec);  // fault
}""",
            "a macro": """
#define MOVE_TO_ZERO core::CurrentChartState.CentreRA = 0  // fault
void F() {
  MOVE_TO_ZERO;
}""",
            "a macro over lines": """
#define STEP_NORTH(n) \\
  for (int i = 0; i < (n); ++i) \\
    ++core::SavedChartState.CentreDec  // fault""",
            "a macro that fills the field": """
#define CLAMP_CENTRE() astro::ClampLatitude(core::CurrentChartState.CentreDec)  // fault""",
        }
        for label, code in cases.items():
            with self.subTest(label):
                self.assertTrue(marked(code))
                self.assertEqual(found(code), marked(code), code)

    def test_a_listed_function_may_write_and_code_after_it_may_not(self):
        name, function = ("app/startup.cpp", "GoToStoredCentre")
        self.assertIn((name, function), check_layers.CENTRE_WRITERS)
        listed = """
void GoToStoredCentre(Windows& windows) {
  core::ChartState& s = core::CurrentChartState;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt) {
      s.CentreRA = 1;
    }
  }
  s.CentreDec = 2;
}
"""
        self.assertEqual(found(listed, name), [])
        cases = {
            "a lambda at namespace scope": """
const auto kMove = [] {
  core::CurrentChartState.CentreRA = 2;  // fault
};""",
            "a lambda with a parameter": """
const auto kMove = [](float ra) {
  core::CurrentChartState.CentreRA = ra;  // fault
};""",
            "a function of another name": """
void Other() {
  core::CurrentChartState.CentreRA = 2;  // fault
}""",
            "a one-line function": """
void Other() { core::CurrentChartState.CentreRA = 2; }  // fault""",
        }
        for label, after in cases.items():
            with self.subTest(label):
                self.assertEqual(found(listed + after, name), marked(listed + after))

    def test_reads_and_states_of_their_own_are_let_be(self):
        cases = {
            "a read": """
void F() {
  float ra = core::CurrentChartState.CentreRA;
  ra = 2;
}""",
            "a comparison": """
void F() {
  if (core::CurrentChartState.CentreRA == 1 || core::SavedChartState.CentreDec >= 2) G();
}""",
            "a copy of the state": """
void F() {
  core::ChartState s = core::CurrentChartState;
  s.CentreRA = 1;
}""",
            "a reference to another state": """
void F() {
  core::ChartState& s = core::DetailChartState;
  s.CentreRA = 1;
}""",
            "a const parameter": """
float F(const core::ChartState& s) {
  return s.CentreRA;
}""",
            "a parameter that ends with its function": """
void F(core::ChartState& s) {
  G(s);
}
void H() {
  core::ChartState s;
  s.CentreRA = 1;
}""",
            "a parameter of a declaration": """
void F(core::ChartState& s);
void G() {
  ListInput& s = Input();
  s.CentreRA = 1;
}""",
            "the field handed by value": """
void F(float y) {
  astro::ChartToEquatorial(core::CurrentChartState.CentreRA, y, ra, dec, core::CurrentChartState);
  Print(core::CurrentChartState.CentreDec, core::CurrentChartState.CentreRA);
}""",
            "a macro that reads": """
#define CENTRE_RA core::CurrentChartState.CentreRA
#define SAME_CENTRE(s) (s.CentreRA == core::CurrentChartState.CentreRA)""",
            "comments and a string": """
void F() {
  // core::CurrentChartState.CentreRA = 1;
  /* core::CurrentChartState.CentreRA
     = 1; */
  Log("core::CurrentChartState.CentreRA = 1;");
}""",
        }
        for label, code in cases.items():
            with self.subTest(label):
                self.assertEqual(found(code), [], code)
        self.assertEqual(found("void F() {\n  core::CurrentChartState.CentreRA = 1;\n}\n",
                               check_layers.CENTRE_OWNER), [])


class OutParameters(unittest.TestCase):
    def test_the_places_of_float_references_are_read_from_declarations(self):
        header = """
// void Commented(float& x);
void Fill(float ra,
          float& dec, const float& limit, float &x, float&& moved);
float Normalize(float& value, int mode = 1);
bool Read(const QString& path, std::function<void(float&)> each, float& unit = Spare());
struct Reader {
  bool Place(int recNo, float& ra, float& dec) const;
  std::function<void(float x, float y, float& ra, float& dec)> Unproject;
};
using Inverse = std::function<void(float x, float& ra)>;
inline void Twice(float& a) { Fill(1, a, 2, a, 3); }
"""
        self.assertEqual(check_layers.out_parameters([header]),
                         {"Fill": {1, 3}, "Normalize": {0}, "Read": {2}, "Place": {1, 2}, "Unproject": {2, 3},
                          "Twice": {0}})
        # Declarations of one name in two headers join their places.
        self.assertEqual(check_layers.out_parameters(["void Near(float& a, float b);",
                                                      "void Near(float a, float b, float& c);"]),
                         {"Near": {0, 2}})

    def test_the_check_knows_the_functions_of_the_headers_of_src(self):
        fills = check_layers.source_out_parameters()
        for function, places in {"NormalizeAngle": {0}, "ClampLatitude": {0}, "PanTarget": {2, 3},
                                 "GoToTargetLine": {2, 3}, "EquatorialToMainChart": {1, 2, 3},
                                 "ParseRecordRaDec": {1, 2}, "ChartToEquatorial": {2, 3}}.items():
            with self.subTest(function):
                self.assertEqual(fills.get(function), places)
        code = """
void F() {
  Shift(core::CurrentChartState.CentreRA);  // fault
  Shift(1, core::CurrentChartState.CentreDec);
}"""
        self.assertEqual(found(code), [])
        self.assertEqual([int(error.split(":")[1]) for error in
                          check_layers.centre_writes(FILE, code, {"Shift": {0}})], [3])


if __name__ == "__main__":
    unittest.main()
