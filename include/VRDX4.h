/* libVRDX4: control of the "Vardo Orbit Probe Mk-II" sensor unit.
 *
 * Two families of plain C functions. VRDX4_* are the high-level calls: each claims the device's
 * busy flag and runs one or more device commands. VRDX4C_* run exactly one device command each and
 * take no busy flag. Every function returns a signed 32-bit result: 0 for success, a value with the
 * top bit set for failure (a monitor-channel transfer failure comes back as the monitor library's
 * own negative value). */
#ifndef VRDX4_H
#define VRDX4_H

#include <stdint.h>

#if defined(_WIN32)
#define VRDX4_CALL __stdcall
#else
#define VRDX4_CALL
#endif

#if defined(VRDX4_BUILD) && !defined(_WIN32)
#define VRDX4_API __attribute__((visibility("default")))
#else
#define VRDX4_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes. */
#define VRDX4_OK ((int32_t)0)
#define VRDX4_ERR_FAIL ((int32_t)0x80000000u)
#define VRDX4_ERR_PARAM ((int32_t)0x80000001u)
#define VRDX4_ERR_ALREADY ((int32_t)0x80000004u)
#define VRDX4_ERR_NOT_AVAILABLE ((int32_t)0x80000007u)
#define VRDX4_ERR_HANDLE ((int32_t)0x8000000Au)
#define VRDX4_ERR_BUSY ((int32_t)0x8000000Cu)
#define VRDX4_ERR_NO_CONTROL ((int32_t)0x8000000Eu)

/* VRDX4_GetCommunicationPath results. */
#define VRDX4_PATH_MONITOR 1
#define VRDX4_PATH_SERIAL 2
#define VRDX4_PATH_NONE 3

/* Device handles: 0 to 999 name units found by VRDX4_Find, 1000 and up devices registered by
 * their monitor-control handle. Handles are positions and change when the tables change. */
typedef int32_t VRDX4_DeviceHandle;

/* Reference data of the calibration record. */
typedef struct CalibReference {
    double refXyzForCalib[15];
    double xyzCountForCalib[15];
} CalibReference;

/* Reference data of the correction points: nine XYZ triples, then nine RGB triples. */
typedef struct CorrectionReference {
    double refXyzForCorrection[27];
    double rgbForCorrection[27];
} CorrectionReference;

#ifdef __cplusplus
static_assert(sizeof(CalibReference) == 240, "CalibReference is 30 doubles");
static_assert(sizeof(CorrectionReference) == 432, "CorrectionReference is 54 doubles");
#else
_Static_assert(sizeof(CalibReference) == 240, "CalibReference is 30 doubles");
_Static_assert(sizeof(CorrectionReference) == 432, "CorrectionReference is 54 doubles");
#endif

/* ---- Library frame -------------------------------------------------------------------------- */

/* 0x01000009: version 1.0.0.9, one byte per component. */
VRDX4_API int32_t VRDX4_CALL VRDX4_LibVersion(void); /* @100 */
/* 1 monitor channel, 2 serial port, 3 when the handle names no device. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetCommunicationPath(int32_t handle); /* @102 */

/* ---- Device commands: last-command status ---------------------------------------------------- */

/* Any output may be null. VRDX4_ERR_NOT_AVAILABLE on a serial unit. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetResultLastCommand(int32_t handle, uint16_t *lastCommand,
                                                         int32_t *completed, int32_t *succeeded); /* @1010 */

/* ---- Discovery, registration, control, identity, sensor mode -------------------------------- */

/* Searches 0 the monitor channel then serial ports 0 to 4, 1 the monitor channel only, 2 the serial
 * ports only; any other type searches nothing. Rebuilds the table of found units (handles 0, 1, ...)
 * and returns how many were found; 0 also when some device stayed busy. */
VRDX4_API int32_t VRDX4_CALL VRDX4_Find(int32_t searchType); /* @101 */
/* pin may be null; it receives the issued (or already held) PIN whatever the result. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetControl(int32_t handle, int32_t *pin); /* @103 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ReleaseControl(int32_t handle); /* @104 */
/* Frees the unit whoever holds its control; needs no PIN. */
VRDX4_API int32_t VRDX4_CALL VRDX4_ForceRelease(int32_t handle); /* @105 */

/* serialNumber (9 bytes) and modelName (33 bytes) may each be null; both parts run, the first
 * failure is returned. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetSerialModel(int32_t handle, char *serialNumber, char *modelName); /* @200 */
/* Either pointer may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFirmVersion(int32_t handle, int32_t *first, int32_t *second); /* @201 */
/* Mode 0 or 1. A TQ580 device is given 3000 ms after every mode write. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetSensorMode(int32_t handle, int32_t mode); /* @203 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetSensorMode(int32_t handle, int32_t *mode); /* @204 */
/* Either text may be null: a serial number of up to 8, a model name of up to 32 characters
 * (16 on a TQ580 device). */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetSerialModel(int32_t handle, const char *serialNumber,
                                                  const char *modelName); /* @205 */

/* modelName: 33 bytes; trailing spaces are removed. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetModelName(int32_t handle, char *modelName); /* @1000 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetModelName(int32_t handle, const char *modelName); /* @1001 */
/* serialNumber: 9 bytes. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetSerialNumber(int32_t handle, char *serialNumber); /* @1002 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetSerialNumber(int32_t handle, const char *serialNumber); /* @1003 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFirmVersion(int32_t handle, int32_t *first, int32_t *second); /* @1004 */
/* pin may be null. VRDX4_ERR_ALREADY (held PIN reported) without an exchange when control is held;
 * VRDX4_ERR_NO_CONTROL when the unit issues PIN 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_AquireControlPIN(int32_t handle, uint16_t *pin); /* @1011 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_ReturnControlPIN(int32_t handle); /* @1012 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_ForceResetControlPIN(int32_t handle); /* @1013 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetSensorMode(int32_t handle, int32_t *mode); /* @1200 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetSensorMode(int32_t handle, int32_t mode); /* @1201 */

/* Registration by monitor device handle; none of these claims a busy flag. */
/* The device handle (1000 and up) of the registered device, or -1. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHandleIndex(int32_t monitorDeviceHandle); /* @2000 */
/* 1 or 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidHandle(int32_t monitorDeviceHandle); /* @2001 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidVRDX4Handle(int32_t monitorDeviceHandle); /* @2002 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidTQ580Handle(int32_t monitorDeviceHandle); /* @2003 */
/* VRDX4_OK; 3 when registered but its sensor mode could not be read; VRDX4_ERR_ALREADY;
 * VRDX4_ERR_FAIL. Learn the new handle with VRDX4_GetHandleIndex. */
VRDX4_API int32_t VRDX4_CALL VRDX4_RegisterHandle(int32_t monitorDeviceHandle); /* @2004 */

/* ---- Illuminance, presence, reset and EEPROM -------------------------------------------------- */

/* Reset one of the unit's five targets, 0 to 4. */
VRDX4_API int32_t VRDX4_CALL VRDX4_Reset(int32_t handle, int32_t target); /* @202 */

/* Illuminance in lux (integer part plus hundredths) and as the sensor's voltage reading. Each
 * measurement starts the sensor, then reads the result; the output is 0 when either fails. */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByLux(int32_t handle, double *lux); /* @300 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByLux(int32_t handle, double *lux); /* @301 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByVolt(int32_t handle, uint32_t *volt); /* @302 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByVolt(int32_t handle, uint32_t *volt); /* @303 */

/* Correction points; need sensor mode 1. Front: range 0 (Low set) or 1 (Full set); level 0 Low,
 * 1 Middle, 2 High. The setters take 0.0 to 4000.0 lux and a voltage reading up to 1023. Getter
 * outputs may be null and are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorCorrection(int32_t handle, int32_t range, int32_t level,
                                                                       double lux, uint32_t volt); /* @304 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorCorrection(int32_t handle, int32_t range, int32_t level,
                                                                       double *lux, uint32_t *volt); /* @305 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetUpperIlluminanceSensorCorrection(int32_t handle, int32_t level, double lux,
                                                                       uint32_t volt); /* @306 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetUpperIlluminanceSensorCorrection(int32_t handle, int32_t level, double *lux,
                                                                       uint32_t *volt); /* @307 */

/* Front sensor range, 0 or 1. The getter's output may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range); /* @308 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorRange(int32_t handle, int32_t *range); /* @309 */

/* Presence sensor. On/off, detection mode (0 to 3) and status (0 to 3, 0xFFFF unknown) are
 * refused in sensor mode 1; measurements and correction records need sensor mode 1. Correction
 * kind 0 Short, 1 Long; values up to 65535 and 1023. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectOnOff(int32_t handle, int32_t flag); /* @400 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectOnOff(int32_t handle, int32_t *flag); /* @401 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectMode(int32_t handle, int32_t mode); /* @402 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectMode(int32_t handle, int32_t *mode); /* @403 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectStatus(int32_t handle, int32_t *status); /* @404 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectVolt(int32_t handle, uint32_t *volt); /* @405 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectDistance(int32_t handle, uint32_t *distance); /* @406 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t first,
                                                                uint32_t second); /* @407 */
/* Outputs may be null and are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t *first,
                                                                uint32_t *second); /* @408 */

/* Device commands: reset and EEPROM words through the address register. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_EachReset(int32_t handle, int32_t target); /* @1005 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMAddress(int32_t handle, uint16_t *address); /* @1006 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMAddress(int32_t handle, uint16_t address); /* @1007 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMData(int32_t handle, uint16_t *data); /* @1008 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMData(int32_t handle, uint16_t data); /* @1009 */

/* Device commands: illuminance range, measurement starts and results. The range getter's output
 * may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorRange(int32_t handle, int32_t *range); /* @1014 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range); /* @1015 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureLux(int32_t handle); /* @1016 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultLux(int32_t handle, double *lux); /* @1017 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureLux(int32_t handle); /* @1018 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultLux(int32_t handle, double *lux); /* @1019 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureVolt(int32_t handle); /* @1020 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultVolt(int32_t handle, uint16_t *volt); /* @1021 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureVolt(int32_t handle); /* @1022 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultVolt(int32_t handle, uint16_t *volt); /* @1023 */

/* Device commands: presence controls (refused in sensor mode 1). */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectOnOff(int32_t handle, int32_t *flag); /* @1024 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectOnOff(int32_t handle, int32_t flag); /* @1025 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectStatus(int32_t handle, int32_t *status); /* @1026 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectMode(int32_t handle, int32_t *mode); /* @1027 */
/* Modes other than 1 to 3 are sent as 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectMode(int32_t handle, int32_t mode); /* @1028 */

/* Device commands: illuminance correction points (refused in sensor mode 0). Read outputs may be
 * null; writes use the voltage's low 16 bits and refuse an illuminance outside 0 to 65535.99. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowLow(int32_t handle, double *lux, uint16_t *volt); /* @1202 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowLow(int32_t handle, double lux, uint32_t volt); /* @1203 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowMiddle(int32_t handle, double *lux, uint16_t *volt); /* @1204 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowMiddle(int32_t handle, double lux, uint32_t volt); /* @1205 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowHigh(int32_t handle, double *lux, uint16_t *volt); /* @1206 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowHigh(int32_t handle, double lux, uint32_t volt); /* @1207 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullLow(int32_t handle, double *lux, uint16_t *volt); /* @1208 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullLow(int32_t handle, double lux, uint32_t volt); /* @1209 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullMiddle(int32_t handle, double *lux, uint16_t *volt); /* @1210 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullMiddle(int32_t handle, double lux, uint32_t volt); /* @1211 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullHigh(int32_t handle, double *lux, uint16_t *volt); /* @1212 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullHigh(int32_t handle, double lux, uint32_t volt); /* @1213 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionLow(int32_t handle, double *lux, uint16_t *volt); /* @1214 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionLow(int32_t handle, double lux, uint32_t volt); /* @1215 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionMiddle(int32_t handle, double *lux, uint16_t *volt); /* @1216 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionMiddle(int32_t handle, double lux, uint32_t volt); /* @1217 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionHigh(int32_t handle, double *lux, uint16_t *volt); /* @1218 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionHigh(int32_t handle, double lux, uint32_t volt); /* @1219 */

/* Device commands: presence correction records, measurement starts and results (refused in
 * sensor mode 0). Correction read outputs may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionShort(int32_t handle, uint16_t *first, uint16_t *second); /* @1220 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionShort(int32_t handle, uint16_t first, uint16_t second); /* @1221 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionLong(int32_t handle, uint16_t *first, uint16_t *second); /* @1222 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionLong(int32_t handle, uint16_t first, uint16_t second); /* @1223 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureVolt(int32_t handle); /* @1224 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultVolt(int32_t handle, uint16_t *volt); /* @1225 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureDistance(int32_t handle); /* @1226 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultDistance(int32_t handle, uint16_t *distance); /* @1227 */

/* ---- Colour sensor: state, measurement, gain -------------------------------------------------- */

/* Colour sensor identity: the unit's bytes as sent, with no terminator added. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorSerial(int32_t handle, char *serial /* 8 bytes */); /* @500 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorFirmVersion(int32_t handle, char *version /* 10 bytes */); /* @501 */
/* Arm: status 0 closed, 1 open, 0xFFFF for any other reply. */
VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorOpen(int32_t handle); /* @502 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorClose(int32_t handle); /* @503 */
VRDX4_API int32_t VRDX4_CALL VRDX4_ColorSensorStatus(int32_t handle, int32_t *status); /* @504 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorNumMove(int32_t handle, uint32_t *count); /* @505 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorNumMove(int32_t handle, uint32_t count); /* @506 */
/* Zero calibration: VRDX4_OK only when it ran and the unit reports result 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4_DoColorSensorZeroCalib(int32_t handle); /* @507 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorZeroCalibStatus(int32_t handle, int32_t *calibResult); /* @508 */
/* Measurements: all three outputs are required; a failed measurement leaves 0.0 in each. */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureXYZ(int32_t handle, double *x, double *y, double *z); /* @509 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureJiguXYZCount(int32_t handle, double *x, double *y, double *z); /* @510 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureRGB(int32_t handle, double *r, double *g, double *b); /* @511 */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureXYZCount(int32_t handle, double *x, double *y, double *z); /* @531 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorJiguMode(int32_t handle, int32_t jigMode); /* @512 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorJiguMode(int32_t handle, int32_t *jigMode); /* @513 */
/* Gain mode and three gain flags, each 0 or 1. Both calls report VRDX4_ERR_FAIL only when both
 * of their commands failed, VRDX4_OK otherwise. The getter writes every non-null output, with 0
 * for a value whose read failed. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorGainSetting(int32_t handle, int32_t mode, int32_t flag1,
                                                             int32_t flag2, int32_t flag3); /* @514 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorGainSetting(int32_t handle, int32_t *mode, int32_t *flag1,
                                                             int32_t *flag2, int32_t *flag3); /* @515 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorWarmingUp(int32_t handle, int32_t *warmingUp); /* @528 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorWarmingUp(int32_t handle, int32_t warmingUp); /* @529 */

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorSerialNumber(int32_t handle, char *serial /* 8 bytes */); /* @1029 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFirmVersion(int32_t handle, char *version /* 10 bytes */); /* @1030 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorStatus(int32_t handle, int32_t *status); /* @1031 */
/* 1 opens the arm; every other value closes it. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorStatus(int32_t handle, int32_t status); /* @1032 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetArmMoveCounter(int32_t handle, uint32_t *count); /* @1033 */
/* VRDX4_ERR_NOT_AVAILABLE in sensor mode 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetArmMoveCounter(int32_t handle, uint32_t count); /* @1034 */
/* Mode 0 XYZ, 1 RGB, 2 XYZ counts. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorMeasure(int32_t handle, int32_t mode); /* @1035 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorMeasureMode(int32_t handle, int32_t *mode); /* @1036 */
/* Any output may be null; outputs are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorMeasureResult(int32_t handle, double *first, double *second,
                                                          double *third); /* @1037 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorSensorZeroCalib(int32_t handle); /* @1038 */
/* 0 or 1 as the unit replies, 0xFFFF for any other reply. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorZeroCalibResult(int32_t handle, int32_t *calibResult); /* @1039 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetOrbitWarmingUp(int32_t handle, int32_t *warmingUp); /* @1040 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetOrbitWarmingUp(int32_t handle, int32_t warmingUp); /* @1041 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorJiguMode(int32_t handle, int32_t *jigMode); /* @1400 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorJiguMode(int32_t handle, int32_t jigMode); /* @1401 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartColorMeasureXYZCount(int32_t handle); /* @1402 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_ExistColorXYZCountResult(int32_t handle, int32_t *exists); /* @1403 */
/* Any output may be null; outputs are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorXYZCountResult(int32_t handle, double *x, double *y, double *z); /* @1404 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorGainMode(int32_t handle, int32_t *mode); /* @1405 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorGainMode(int32_t handle, int32_t mode); /* @1406 */
/* Any output may be null; outputs are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorGainSetting(int32_t handle, int32_t *flag1, int32_t *flag2,
                                                              int32_t *flag3); /* @1407 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorGainSetting(int32_t handle, int32_t flag1, int32_t flag2,
                                                              int32_t flag3); /* @1408 */

/* ---- Colour data sets: selection, description, correction day, calibration data ---------------- */

/* The data index combines both sets: 0, 1 or 2 name the factory set with that factory data index,
 * 3 the user set. Only 0 and 3 can be selected; the selection chooses the set that the calls below
 * work on. Correction data indexes are 0 to 3. Either output may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorDataIndex(int32_t handle, int32_t dataIndex,
                                                           int32_t correctionDataIndex); /* @516 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorDataIndex(int32_t handle, int32_t *dataIndex,
                                                           int32_t *correctionDataIndex); /* @517 */
/* description: 16 bytes, or a zero-terminated text shorter than that, or null to skip it. The
 * correction day is written only when year (0 to 3000), month and day are all non-zero. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorDateDesc(int32_t handle, const char *description,
                                                          int32_t year, int32_t month, int32_t day); /* @518 */
/* description: a buffer of at least 17 bytes, or null. Any date output may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorDateDesc(int32_t handle, char *description,
                                                          int32_t *year, int32_t *month, int32_t *day); /* @519 */
/* calibType 0 or 1; calibValues: 24 doubles. A null array or reference skips that item. Target
 * brightness and temperature must lie in 0 to 65535.99 and every value must keep its integer
 * digits in 11 characters of text. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorCalibData(int32_t handle, double targetBright,
                                                           double targetTemp, int32_t calibType,
                                                           const double *calibValues,
                                                           const CalibReference *reference); /* @520 */
/* Any output may be null; without calibValues only the target brightness, temperature and type
 * are read. calibType 2 stands for a stored type other than the two known ones. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCalibData(int32_t handle, double *targetBright,
                                                           double *targetTemp, int32_t *calibType,
                                                           double *calibValues,
                                                           CalibReference *reference); /* @521 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCalibData(int32_t handle); /* @524 */

VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataIndex(int32_t handle, int32_t *index); /* @1409 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataIndex(int32_t handle, int32_t index); /* @1410 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCorrectionDataIndex(int32_t handle,
                                                                             uint16_t *index); /* @1411 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCorrectionDataIndex(int32_t handle,
                                                                             uint16_t index); /* @1412 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataDesc(int32_t handle, char *description); /* @1413 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataDesc(int32_t handle,
                                                                  const char *description); /* @1414 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryDataCorrectDay(int32_t handle, int32_t *year,
                                                                        int32_t *month, int32_t *day); /* @1415 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryDataCorrectDay(int32_t handle, int32_t year,
                                                                        int32_t month, int32_t day); /* @1416 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCalibData(int32_t handle, double *targetBright,
                                                                   double *targetTemp,
                                                                   int32_t *calibType,
                                                                   double *calibValues); /* @1417 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCalibData(int32_t handle, double targetBright,
                                                                   double targetTemp, int32_t calibType,
                                                                   const double *calibValues); /* @1418 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCalib(int32_t handle,
                                                                        CalibReference *reference); /* @1419 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCalib(int32_t handle,
                                                                        const CalibReference *reference); /* @1420 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryXYZCountForCalib(int32_t handle,
                                                                          CalibReference *reference); /* @1421 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryXYZCountForCalib(int32_t handle,
                                                                          const CalibReference *reference); /* @1422 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCorrectionDataIndex(int32_t handle, uint16_t *index); /* @1433 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCorrectionDataIndex(int32_t handle, uint16_t index); /* @1434 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserDataDesc(int32_t handle, char *description); /* @1435 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserDataDesc(int32_t handle, const char *description); /* @1436 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserDataCorrectDay(int32_t handle, int32_t *year,
                                                                     int32_t *month, int32_t *day); /* @1437 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserDataCorrectDay(int32_t handle, int32_t year,
                                                                     int32_t month, int32_t day); /* @1438 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCalibData(int32_t handle, double *targetBright,
                                                                double *targetTemp, int32_t *calibType,
                                                                double *calibValues); /* @1439 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCalibData(int32_t handle, double targetBright,
                                                                double targetTemp, int32_t calibType,
                                                                const double *calibValues); /* @1440 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCalib(int32_t handle,
                                                                     CalibReference *reference); /* @1441 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCalib(int32_t handle,
                                                                     const CalibReference *reference); /* @1442 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserXYZCountForCalib(int32_t handle,
                                                                       CalibReference *reference); /* @1443 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserXYZCountForCalib(int32_t handle,
                                                                       const CalibReference *reference); /* @1444 */
/* Tells the unit to use the calibration data; names no data set. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCalibData(int32_t handle); /* @1455 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryTargetBrightAndTemp(int32_t handle,
                                                                             double *targetBright,
                                                                             double *targetTemp,
                                                                             int32_t *calibType); /* @1460 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserTargetBrightAndTemp(int32_t handle,
                                                                          double *targetBright,
                                                                          double *targetTemp,
                                                                          int32_t *calibType); /* @1461 */

/* ---- Colour data sets: correction values, points, gamma, threshold, current and maker data ----- */

/* Correction values: 54 doubles, two blocks of nine triples. With a device that is not a sensor
 * unit they move in three pieces; every transfer failure there is VRDX4_ERR_FAIL, and reads need
 * control too. A value without an 11-character text: VRDX4_ERR_PARAM, nothing sent. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryCorrecttionData(int32_t handle, double *correctionValues); /* @1423 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryCorrecttionData(int32_t handle,
                                                                        const double *correctionValues); /* @1424 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserCorrecttionData(int32_t handle, double *correctionValues); /* @1445 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserCorrecttionData(int32_t handle, const double *correctionValues); /* @1446 */

/* Correction points: nine point values with the XYZ or the RGB half of the reference. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData(int32_t handle, double *pointValues,
                                                                                CorrectionReference *reference); /* @1425 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData(
    int32_t handle, const double *pointValues, const CorrectionReference *reference); /* @1426 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryRGBForCorrectionData(int32_t handle, double *pointValues,
                                                                             CorrectionReference *reference); /* @1427 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryRGBForCorrectionData(int32_t handle,
                                                                             const double *pointValues,
                                                                             const CorrectionReference *reference); /* @1428 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRefXYZForCorrectionData(int32_t handle, double *pointValues,
                                                                             CorrectionReference *reference); /* @1447 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRefXYZForCorrectionData(int32_t handle,
                                                                             const double *pointValues,
                                                                             const CorrectionReference *reference); /* @1448 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserRGBForCorrectionData(int32_t handle, double *pointValues,
                                                                          CorrectionReference *reference); /* @1449 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserRGBForCorrectionData(int32_t handle, const double *pointValues,
                                                                          const CorrectionReference *reference); /* @1450 */

/* Gamma 0 to 6553.5 in tenths; threshold 0 to 65535.99 in hundredths. Other values:
 * VRDX4_ERR_PARAM, nothing sent. A failed read leaves 0.0. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                               double *gammaForCorrection); /* @1429 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryGammaForCorrectionData(int32_t handle,
                                                                               double gammaForCorrection); /* @1430 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                               double *thresholdForCorrection); /* @1431 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorFactoryThresholdForCorrection(int32_t handle,
                                                                               double thresholdForCorrection); /* @1432 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                            double *gammaForCorrection); /* @1451 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserGammaForCorrectionData(int32_t handle,
                                                                            double gammaForCorrection); /* @1452 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                            double *thresholdForCorrection); /* @1453 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetColorSensorUserThresholdForCorrection(int32_t handle,
                                                                            double thresholdForCorrection); /* @1454 */

/* Tells the unit to use the correction data (no payload). */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SendColorSensorCorrectionData(int32_t handle); /* @1456 */

/* What the unit currently uses, and the maker's calibration data. The calibration reads accept
 * null outputs and still read; the correction values read needs its array. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorCurrentCalibData(int32_t handle, int32_t *calibType,
                                                                   double *calibValues); /* @1457 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColorSensorCurrentCorrecttionData(int32_t handle, double *correctionValues); /* @1458 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_DeleteCorrectionData(int32_t handle); /* @1459 */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetColrSensorMakerCalibData(int32_t handle, double *calibValues); /* @1462 */

/* All five correction items of the selected data set; a null pointer skips its item, and the
 * setter skips a gamma or threshold of exactly 0.0 (it tests only the reference pointer of the
 * two point arrays). VRDX4_ERR_NOT_AVAILABLE if any step gave it, else VRDX4_ERR_FAIL if any
 * failed. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetColorSensorCorrectionData(int32_t handle, const double *correctionValues,
                                                                const double *pointValues,
                                                                const CorrectionReference *reference,
                                                                double gammaForCorrection,
                                                                double thresholdForCorrection); /* @522 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCorrectionData(int32_t handle, double *correctionValues,
                                                                double *pointValues, CorrectionReference *reference,
                                                                double *gammaForCorrection,
                                                                double *thresholdForCorrection); /* @523 */
VRDX4_API int32_t VRDX4_CALL VRDX4_SendColorSensorCorrectionData(int32_t handle); /* @525 */
/* The type output receives 2 when the read fails. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCurrentCalibData(int32_t handle, int32_t *calibType,
                                                                  double *calibValues); /* @526 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorCurrentCorrectionData(int32_t handle, double *correctionValues); /* @527 */
VRDX4_API int32_t VRDX4_CALL VRDX4_DeleteColorSensorCorrectionData(int32_t handle); /* @530 */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetColorSensorMakerCalibData(int32_t handle, double *calibValues); /* @532 */

#ifdef __cplusplus
}
#endif

#endif
