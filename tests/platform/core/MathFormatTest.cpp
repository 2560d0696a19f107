// Maths helpers and invariant text formatting.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>

#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

using namespace TarnEngine;

// Calls the maths helpers, the text and number formatters and the seeded generator with fixed
// inputs and compares the results with known values or a second way of computing them. Results
// that pass through trigonometry or many steps get a tolerance, while text must match exactly. The
// tests share no objects, but the locale test replaces process-wide state and has to restore it
// before it ends.
TEST(Maths, EulerAppliesZThenXThenYAndRoundTrips) {
    // Yaw 90 turns forward (+z) toward +x (right): left-handed, positive is clockwise from above.
    Vec3 f = Quaternion::Euler(0, 90, 0) * Vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-5);
    EXPECT_NEAR(f.z, 0.0f, 1e-5);
    // Pitch 90 turns forward down (-y).
    Vec3 d = Quaternion::Euler(90, 0, 0) * Vec3(0, 0, 1);
    EXPECT_NEAR(d.y, -1.0f, 1e-5);
    // z first, then x, then y.
    Quat q = Quaternion::Euler(30, 40, 50);
    // A product applies its rightmost factor first: 50 degrees about z, then 30 about x, then 40
    // about y.
    Quat manual = Quaternion::AngleAxis(40, {0, 1, 0}) * Quaternion::AngleAxis(30, {1, 0, 0}) *
                  Quaternion::AngleAxis(50, {0, 0, 1});
    EXPECT_NEAR(Quaternion::Angle(q, manual), 0.0f, 1e-3);
    for (Vec3 e : {Vec3(30, 40, 50), Vec3(350, 10, 200), Vec3(0, 270, 0), Vec3(80, 5, 359)}) {
        Vec3 back = Quaternion::EulerAngles(Quaternion::Euler(e));
        // Different angle triples can describe one rotation, so the angles are turned back into a
        // rotation before comparing.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.0f, 1e-2);
        // Angles must come back non-negative, so a turn of -10 degrees has to read as 350.
        for (int i = 0; i < 3; ++i) EXPECT_GE(back[i], 0.0f);
    }
}

TEST(Maths, ScalarHelpersTable) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // An empty range would divide by zero; the result has to be 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    // The plain difference is 340, and the short way round is 340 - 360 = -20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725, 360), 5);
    struct R {
        float in, out;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; 2.4 and 2.6 are no ties and
    // round as usual.
    for (R r : {R{2.5f, 2}, R{3.5f, 4}, R{-2.5f, -2}, R{0.5f, 0}, R{1.5f, 2}, R{2.4f, 2}, R{2.6f, 3}})
        EXPECT_FLOAT_EQ(Mathf::RoundHalfEven(r.in), r.out) << r.in;
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
}

TEST(Maths, SmoothDampConvergesWithoutOvershoot) {
    float v = 0, x = 0;
    for (int i = 0; i < 200; ++i) {
        // The velocity in v carries over from call to call, so each value being smoothed needs a
        // variable of its own.
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, 0.02f);
        EXPECT_LE(x, 10.0f + 1e-4f);
    }
    EXPECT_NEAR(x, 10, 1e-2);
    float av = 0, a = 350;
    for (int i = 0; i < 200; ++i) a = Mathf::SmoothDampAngle(a, 10, av, 0.2f, 0.02f);
    EXPECT_NEAR(Mathf::DeltaAngle(a, 10), 0, 1e-2) << "goes the short way across 0";
}

TEST(Formatting, CompositeAndNumberFormats) {
    EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
    EXPECT_EQ(Format("${0:#,###}", 1234567), "$1,234,567");
    EXPECT_EQ(Format("{0:F2}", 3.14159), "3.14");
    struct C {
        double v;
        const char* spec;
        const char* out;
    };
    // Ties round away from zero here, unlike RoundHalfEven: 2.5 gives 3 and -2.5 gives -3. "#,###"
    // prints nothing for 0, and -0.001 loses its minus sign once it rounds to 0.00.
    for (C c :
         {C{0, "#,###", ""}, C{999, "#,###", "999"}, C{1000, "#,###", "1,000"}, C{-4500, "#,###", "-4,500"},
          C{1234.5, "#,###", "1,235"}, C{2.5, "F0", "3"}, C{-2.5, "F0", "-3"}, C{0.125, "F2", "0.13"},
          C{1.0, "F1", "1.0"}, C{-0.001, "F2", "0.00"}, C{7, "D2", "07"}, C{123, "D2", "123"}})
        EXPECT_EQ(FormatNumber(c.v, c.spec), c.out) << c.v << " " << c.spec;
}

TEST(Formatting, ClockText) {
    EXPECT_EQ(FormatClock(0), "00:00:000");
    EXPECT_EQ(FormatClock(75.25), "01:15:250");
    // Milliseconds are cut off, because rounding 59.9999 would carry into the next minute.
    EXPECT_EQ(FormatClock(59.9999), "00:59:999");
    EXPECT_EQ(FormatClock(-3), "00:00:000");
}

TEST(Formatting, InvariantNumbersIgnoreLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet, so it is not deleted here.
    std::locale old = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // Returns null where this locale is not installed; then only the C++ locale carries the comma.
    const char* cl = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(ToInvariant(0.0021), "0.0021");
    EXPECT_EQ(ToInvariant(0.0021f), "0.0021");
    EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
    double d = 0;
    EXPECT_TRUE(ParseInvariant("0.25", d));
    EXPECT_DOUBLE_EQ(d, 0.25);
    EXPECT_FALSE(ParseInvariant("0,25", d));
    EXPECT_FALSE(ParseInvariant("1.5x", d));
    std::locale::global(old);
    if (cl) std::setlocale(LC_NUMERIC, "C");
}

TEST(RandomNumbers, SeededSequencesRepeatAndStayInRange) {
    Rng a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        if (x != c.Range(0, 10)) differs = true;
        float f = a.Range(-1.0f, 1.0f);
        // b and c draw a float too, so that all three generators have made equal numbers of draws
        // before the next integer is compared.
        b.Range(-1.0f, 1.0f);
        c.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5);
}
