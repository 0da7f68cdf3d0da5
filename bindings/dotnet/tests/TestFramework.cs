// A small test runner: tests are methods marked [Test("group")], run by group name from the
// command line; a failed assertion throws, the runner reports it and the exit status is 1.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Linq;
using System.Reflection;

namespace Vardo.Vrdx4.Tests
{
    [AttributeUsage(AttributeTargets.Method)]
    sealed class TestAttribute : Attribute
    {
        public string[] Groups { get; private set; }
        public TestAttribute(params string[] groups) { Groups = groups; }
    }

    sealed class AssertionFailed : Exception
    {
        public AssertionFailed(string message) : base(message) { }
    }

    static class Assert
    {
        public static void True(bool condition, string what)
        {
            if (!condition) throw new AssertionFailed(what);
        }

        public static void Equal<T>(T expected, T actual, string what)
        {
            if (!EqualityComparer<T>.Default.Equals(expected, actual))
                throw new AssertionFailed(string.Format("{0}: expected {1}, got {2}", what, Show(expected), Show(actual)));
        }

        public static void Near(double expected, double actual, double tolerance, string what)
        {
            if (!(Math.Abs(expected - actual) <= tolerance))
                throw new AssertionFailed(string.Format("{0}: expected {1} within {2}, got {3}", what, expected, tolerance, actual));
        }

        public static void Near(IReadOnlyList<double> expected, IReadOnlyList<double> actual, double tolerance, string what)
        {
            Equal(expected.Count, actual.Count, what + " length");
            for (int i = 0; i < expected.Count; ++i) Near(expected[i], actual[i], tolerance, what + "[" + i + "]");
        }

        /// <summary>Runs the action and returns the exception it threw, which must be of type T exactly.</summary>
        public static T Throws<T>(Action action, string what) where T : Exception
        {
            try
            {
                action();
            }
            catch (Exception e)
            {
                if (e.GetType() == typeof(T)) return (T)e;
                throw new AssertionFailed(string.Format("{0}: expected {1}, got {2}: {3}", what, typeof(T).Name, e.GetType().Name, e.Message));
            }
            throw new AssertionFailed(string.Format("{0}: expected {1}, nothing was thrown", what, typeof(T).Name));
        }

        public static void Contains(string expected, string actual, string what)
        {
            if (actual == null || actual.IndexOf(expected, StringComparison.Ordinal) < 0)
                throw new AssertionFailed(string.Format("{0}: expected text containing \"{1}\", got \"{2}\"", what, expected, actual));
        }

        static string Show<T>(T value)
        {
            if (value == null) return "null";
            if (value is string) return "\"" + value + "\"";
            return value.ToString();
        }
    }

    static class Runner
    {
        static int Main(string[] groups)
        {
            if (groups.Length == 0)
            {
                Console.Error.WriteLine("usage: Vrdx4Tests.exe GROUP... (header, offline, monitor, serial, monitor-faults)");
                return 2;
            }
            var tests = typeof(Runner).Assembly.GetTypes()
                .SelectMany(t => t.GetMethods(BindingFlags.Static | BindingFlags.Public | BindingFlags.NonPublic))
                .Select(m => new { Method = m, Attribute = m.GetCustomAttribute<TestAttribute>() })
                .Where(t => t.Attribute != null && t.Attribute.Groups.Intersect(groups).Any())
                .OrderBy(t => t.Method.DeclaringType.Name).ThenBy(t => t.Method.MetadataToken)
                .ToList();
            if (tests.Count == 0)
            {
                Console.Error.WriteLine("no tests in the groups " + string.Join(", ", groups));
                return 2;
            }
            int failed = 0;
            foreach (var test in tests)
            {
                string name = test.Method.DeclaringType.Name + "." + test.Method.Name;
                var clock = Stopwatch.StartNew();
                try
                {
                    test.Method.Invoke(null, null);
                    Console.WriteLine("PASS {0} ({1} ms)", name, clock.ElapsedMilliseconds);
                }
                catch (TargetInvocationException e)
                {
                    ++failed;
                    Exception inner = e.InnerException;
                    Console.WriteLine("FAIL {0} ({1} ms): {2}", name, clock.ElapsedMilliseconds,
                                      inner is AssertionFailed ? inner.Message : inner.ToString());
                }
            }
            Console.WriteLine("{0}: {1}", string.Join(" ", groups), failed == 0 ? "all passed" : failed + " failed");
            return failed == 0 ? 0 : 1;
        }
    }
}
