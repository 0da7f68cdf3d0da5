// Another process for the control tests: takes control of the serial unit, says "held" on its
// output, then ends the way its argument names, with control still open.
//   hold              wait until a signal ends the process
//   return            return from Main
//   environment-exit  Environment.Exit(0)
//   throw             an unhandled exception
// Its namespace is an application's own under Vardo, where Library must still name the class.
using System;
using System.Threading;
using Vardo.Vrdx4;

namespace Vardo.App
{
    static class ControlHolder
    {
        static int Main(string[] args)
        {
            UnitControl control = Library.Find(SearchType.Serial)[0].TakeControl();
            Console.WriteLine("held {0}", control.Pin);
            Console.Out.Flush();
            switch (args.Length == 1 ? args[0] : "")
            {
                case "hold": Thread.Sleep(Timeout.Infinite); break;
                case "return": return 0;
                case "environment-exit": Environment.Exit(0); break;
                case "throw": throw new InvalidOperationException("the holder ends with an unhandled exception");
            }
            Console.Error.WriteLine("usage: ControlHolder.exe hold|return|environment-exit|throw");
            return 2;
        }
    }
}
