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


if __name__ == "__main__":
    unittest.main()
