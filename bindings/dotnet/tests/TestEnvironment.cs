using System;
using System.IO;
using System.Threading;

namespace Vardo.Vrdx4.Tests
{
    /// <summary>What run-tests set up for this process: the transport and the log of what reached the unit.</summary>
    static class TestEnvironment
    {
        /// <summary>"monitor" or "serial".</summary>
        public static string Transport
        {
            get
            {
                string transport = Environment.GetEnvironmentVariable("VRDX4_TEST_TRANSPORT");
                if (transport != "monitor" && transport != "serial")
                    throw new AssertionFailed("VRDX4_TEST_TRANSPORT must be monitor or serial");
                return transport;
            }
        }

        public static SearchType SearchType { get { return Transport == "serial" ? SearchType.Serial : SearchType.Monitor; } }

        public static CommunicationPath Path { get { return Transport == "serial" ? CommunicationPath.Serial : CommunicationPath.Monitor; } }

        /// <summary>The one unit of this transport, from a fresh search.</summary>
        public static Unit FindTheUnit()
        {
            var units = Library.Find(SearchType);
            Assert.Equal(1, units.Count, "units found on the " + Transport + " transport");
            return units[0];
        }

        /// <summary>Closes the serial ports of the last search, so that another process can open them.</summary>
        public static void GiveUpTheLine() { Library.Find(SearchType.Monitor); }
    }

    /// <summary>
    /// The log of every exchange with the unit: the monitor library's call trace, or the serial
    /// simulator's trace. Its length stays the same while nothing reaches the unit.
    /// </summary>
    static class WireLog
    {
        static string Path
        {
            get
            {
                string path = Environment.GetEnvironmentVariable("VRDX4_TEST_WIRE_LOG");
                if (string.IsNullOrEmpty(path)) throw new AssertionFailed("VRDX4_TEST_WIRE_LOG must name the trace file");
                return path;
            }
        }

        static long Length { get { return File.Exists(Path) ? new FileInfo(Path).Length : 0; } }

        /// <summary>The log's length once the simulator has written what it still had to write.</summary>
        public static long Settled()
        {
            long length = Length;
            for (int i = 0; i < 40; ++i)
            {
                Thread.Sleep(50);
                long now = Length;
                if (now == length) return now;
                length = now;
            }
            throw new AssertionFailed("the wire log keeps growing");
        }

        /// <summary>The log's lines after the given length.</summary>
        public static string Since(long length)
        {
            // The simulator writes its line after it has answered: wait until the log has settled.
            Settled();
            using (var stream = new FileStream(Path, FileMode.Open, FileAccess.Read, FileShare.ReadWrite))
            {
                stream.Seek(length, SeekOrigin.Begin);
                return new StreamReader(stream).ReadToEnd();
            }
        }
    }
}
