using System;
using System.Collections.Generic;
using System.Threading;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4
{
    /// <summary>Which XYZ reading <see cref="Unit.Readings"/> takes.</summary>
    public enum XyzKind
    {
        /// <summary>Calibrated XYZ (<see cref="Unit.MeasureXyz"/>).</summary>
        Xyz,
        /// <summary>XYZ counts (<see cref="Unit.MeasureXyzCounts"/>).</summary>
        Counts,
        /// <summary>XYZ counts in jig mode (<see cref="Unit.MeasureJigXyzCounts"/>).</summary>
        JigCounts,
    }

    public sealed partial class Unit
    {
        const string Unread = "?";
        CommunicationPath transport;

        /// <summary>The serial number as read when the unit was found or registered; "?" when that read failed.</summary>
        public string SerialNumber { get; private set; }

        /// <summary>The model name as read when the unit was found or registered; "?" when that read failed.</summary>
        public string ModelName { get; private set; }

        // Transport, serial number and model are read once, so that ToString never calls the library.
        Unit Described()
        {
            SerialNumber = ModelName = Unread;
            int handle = monitorDeviceHandle.HasValue ? NativeMethods.VRDX4_GetHandleIndex(monitorDeviceHandle.Value) : foundHandle;
            transport = (CommunicationPath)NativeMethods.VRDX4_GetCommunicationPath(handle);
            var serial = new byte[NativeLengths.SerialNumber];
            var model = new byte[NativeLengths.ModelName];
            if (NativeMethods.VRDX4_GetSerialModel(handle, serial, model) == NativeConstants.VRDX4_OK)
            {
                SerialNumber = Checks.FromBuffer(serial);
                ModelName = Checks.FromBuffer(model);
            }
            return this;
        }

        /// <summary>Transport, serial number and model, e.g. "Unit serial 'A1B2C3D4' 'Vardo Orbit Probe Mk-II' on the monitor channel, handle 0".</summary>
        /// <returns>The description; it calls nothing in the library.</returns>
        public override string ToString()
        {
            string where = transport == CommunicationPath.Serial ? "on a serial port" : "on the monitor channel";
            string which = monitorDeviceHandle.HasValue
                ? string.Format("monitor device {0}", monitorDeviceHandle.Value)
                : string.Format("handle {0}{1}", foundHandle, IsStale ? " of an earlier search" : "");
            return string.Format("{0} serial '{1}' '{2}' {3}, {4}", Kind == DeviceKind.Tq580 ? "TQ580 device" : "Unit",
                                 SerialNumber, ModelName, where, which);
        }

        /// <summary>Whether both are the same device of the same search (or the same registered monitor device).</summary>
        /// <param name="obj">Another object.</param>
        /// <returns>True for the same device.</returns>
        public override bool Equals(object obj)
        {
            var other = obj as Unit;
            return other != null && other.DeviceKey == DeviceKey;
        }

        /// <summary>A hash of the device and its search.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return DeviceKey.GetHashCode(); }

        /// <summary>Whether both are the same device of the same search; two nulls are equal.</summary>
        /// <param name="left">A unit or null.</param>
        /// <param name="right">A unit or null.</param>
        /// <returns>True for the same device or both null.</returns>
        public static bool operator ==(Unit left, Unit right) { return ReferenceEquals(left, null) ? ReferenceEquals(right, null) : left.Equals(right); }

        /// <summary>Whether they are different devices or of different searches.</summary>
        /// <param name="left">A unit or null.</param>
        /// <param name="right">A unit or null.</param>
        /// <returns>True unless <c>left == right</c>.</returns>
        public static bool operator !=(Unit left, Unit right) { return !(left == right); }

        /// <summary>
        /// A series of XYZ readings, taken one by one as the sequence is enumerated, with the interval
        /// between them (none before the first). Control must be held while it is enumerated.
        /// </summary>
        /// <param name="count">How many readings, 0 or more.</param>
        /// <param name="interval">The pause between two readings, zero or more.</param>
        /// <param name="kind">Which reading.</param>
        /// <returns>The readings, lazily.</returns>
        /// <exception cref="ArgumentOutOfRangeException">count or interval is negative, or kind is unknown.</exception>
        public IEnumerable<Xyz> Readings(int count, TimeSpan interval, XyzKind kind = XyzKind.Xyz)
        {
            Checks.Defined("kind", kind);
            Func<Xyz> measure = kind == XyzKind.Xyz ? MeasureXyz : kind == XyzKind.Counts ? (Func<Xyz>)MeasureXyzCounts : MeasureJigXyzCounts;
            return Series(count, interval, measure);
        }

        /// <summary>As <see cref="Readings"/>, with RGB readings (<see cref="MeasureRgb"/>).</summary>
        /// <param name="count">How many readings, 0 or more.</param>
        /// <param name="interval">The pause between two readings, zero or more.</param>
        /// <returns>The readings, lazily.</returns>
        /// <exception cref="ArgumentOutOfRangeException">count or interval is negative.</exception>
        public IEnumerable<Rgb> RgbReadings(int count, TimeSpan interval)
        {
            return Series(count, interval, MeasureRgb);
        }

        static IEnumerable<T> Series<T>(int count, TimeSpan interval, Func<T> measure)
        {
            Checks.Range("count", count, 0, int.MaxValue);
            if (interval < TimeSpan.Zero)
                throw new ArgumentOutOfRangeException("interval", interval, "interval must be zero or more, not " + interval + ".");
            return Taken(count, interval, measure);
        }

        static IEnumerable<T> Taken<T>(int count, TimeSpan interval, Func<T> measure)
        {
            for (int i = 0; i < count; ++i)
            {
                if (i > 0 && interval > TimeSpan.Zero) Thread.Sleep(interval);
                yield return measure();
            }
        }
    }
}
